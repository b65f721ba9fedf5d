#!/usr/bin/env python3
"""Each assembly routine of the DOS programs against its C++ twin.

TWINS.COM runs the routines under DOSBox, in one session, on the cases of
tests/twins/cases.h and writes a record of each; twins_oracle runs the C++
twins on the same cases over the fake machine and names every routine whose
records differ, with its first case that does.

usage: twintest.py TWINS_ORACLE DOS_PROGRAM_DIR
"""

import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import dostest  # noqa: E402


def main():
    oracle, dosdir = os.path.abspath(sys.argv[1]), sys.argv[2]
    if shutil.which("dosbox") is None:
        print("dosbox is not installed (Debian's package dosbox)")
        return 1
    with tempfile.TemporaryDirectory() as work:
        c = dostest.paths(work)[0]
        os.makedirs(c)
        shutil.copy(os.path.join(dosdir, "TWINS.COM"), c)
        with open(os.path.join(c, "RUN.BAT"), "w", newline="") as f:
            f.write("@ECHO OFF\r\nTWINS\r\nEXIT\r\n")
        log = dostest.dosbox(work)
        out = os.path.join(c, "TWINS.OUT")
        if not os.path.exists(out):
            print("TWINS.COM wrote no TWINS.OUT; DOSBox's log:")
            print(log.decode("latin-1"))
            return 1
        return subprocess.run([oracle, out]).returncode


if __name__ == "__main__":
    sys.exit(main())
