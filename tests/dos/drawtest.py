#!/usr/bin/env python3
"""TIXELD.COM under DOSBox against tixel --draw on Linux: dumps of every kind made up by tests/dumps.py,
drawn plain, with -v, -m and a palette file, one by one and through wildcards, must give the very
bitmaps the Linux program draws from the same files, and what cannot be drawn must be refused as there.

Every scenario has a directory of its own, with the same dumps on both sides.  TIXELD.COM runs in one
DOSBox session, through SPAWN.COM (tests/dos/dostest.py's drive and runner), the host program in a copy
of the directory with the names a DOS wildcard matches spelt out, pictures passed over.  Their exit
code, standard error and every file left must be equal; DOS's standard output is a progress line a
dump drawn, "<dump>: <picture>", in the order DOS finds them, which is compared as a set.  A few cases
exist on DOS alone and have their results written out.

usage: drawtest.py HOST_TIXEL DOS_PROGRAM_DIR
"""

import collections
import fnmatch
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, ".."))
import dostest  # noqa: E402
import dumps  # noqa: E402
import expected  # noqa: E402

Alone = collections.namedtuple("Alone", "out err rc")

PLANES, EIGHT, C256, C480 = (dumps.make(98, kind) for kind in ("planes", "eight", "256", "480"))
KINDS = {"PLANES.DMP": PLANES, "EIGHT.DMP": EIGHT, "C256.DMP": C256, "C480.DMP": C480}
COLOURS = bytes((k * 7 + c * 3) % 16 for k in range(16) for c in range(3))
SPOILT = {"BAD%02d.DMP" % i: bad for i, (_, bad) in enumerate(dumps.spoilt(PLANES) + dumps.spoilt(C480)[1:3])}

# (command tail, the scenario's files, how it is judged[, SPAWN.COM's options]): "both", TIXELD.COM against
# tixel --draw; or Alone(...), DOS alone: the expected standard output, standard error and exit code.
# {below} is a block one paragraph short of the 64 KiB behind TIXELD.COM's stack (from farbase in
# TIXELD.map), which hold a dump's text layer and glyph index: the start-up code must refuse it.
SCENARIOS = [
    # Every kind, plain, through a wildcard that also meets the pictures it makes.
    (b" *.*", KINDS, "both"),
    # As the monitor shows them, the wildcard's directory kept, from the root down.
    (b" -v \\{tag}\\SUB\\*.DMP", {"SUB": dostest.DIR, **{"SUB\\" + k: v for k, v in KINDS.items()}}, "both"),
    # The palette registers of the dump, named one by one; then a palette file, a bare -p's too.
    (b" /M PLANES.DMP EIGHT.DMP C256.DMP", KINDS, "both"),
    (b" -pCOLOURS.RGB -v PLANES.DMP C480.DMP", {**KINDS, "COLOURS.RGB": COLOURS}, "both"),
    (b" -p EIGHT.DMP", {"EIGHT.DMP": EIGHT, "EIGHT.RGB": COLOURS}, "both"),
    # Refused with nothing written: every spoilt dump, a picture already there; the rest drawn all the same.
    (b" BAD*.DMP PLANES.DMP", {**SPOILT, "PLANES.DMP": PLANES}, "both"),
    (b" A.DMP B.DMP", {"A.DMP": PLANES, "A.BMP": b"mine", "B.DMP": EIGHT}, "both"),
    # DOS alone: no dump named, an option TIXELD does not know, a wildcard that matches nothing.
    (b"", {}, Alone(expected.TIXELD_USAGE, b"", 1)),
    (b" -s0,0,7,7 -m", {}, Alone(expected.TIXELD_USAGE * 2, b"", 1)),
    (b" NONE*.DMP", {"NONE.BMP": b"a picture"},
     Alone(b"", b"NONE*.DMP: No such file or directory\n", 3)),
    (b" PLANES.DMP", {"PLANES.DMP": PLANES}, Alone(b"", b"Not enough core\n", 3), " -m{below}"),
]


def hostwords(tail, tag, root):
    """The words for tixel --draw: -v as --visible, a slash option with a hyphen, a path from the
    scenario's directory on DOS's drive as one from root, each wildcard spelt out as the names it matches
    there (sorted; pictures passed over, as TIXELD passes them)."""
    words = []
    for w in tail.decode().split():
        if w[0] in "-/":
            words.append("--visible" if w[1] in "vV" else "-" + w[1:])
            continue
        w = w.replace("\\" + tag + "\\", "").replace("\\", "/")
        d, pattern = os.path.split(w)
        if "*" in pattern or "?" in pattern:
            words += sorted(os.path.join(d, n) for n in os.listdir(os.path.join(root, d))
                            if fnmatch.fnmatch(n, pattern) and not n.endswith(".BMP"))
        else:
            words.append(w)
    return ["--draw"] + words


def drawn(words, before, after):
    """The progress lines of the dumps among words whose picture the run made, sorted."""
    return sorted(b"%s: %s.BMP" % (w.encode(), os.path.splitext(w)[0].encode()) for w in words
                  if not w.startswith("-") and os.path.splitext(w)[0] + ".BMP" in set(after) - set(before))


def main():
    tixel, dosdir = os.path.abspath(sys.argv[1]), sys.argv[2]
    if shutil.which("dosbox") is None:
        print("dosbox is not installed (Debian's package dosbox)")
        return 1
    work = tempfile.mkdtemp(prefix="tixel-draw-", dir="/tmp" if os.geteuid() == 0 else None)
    try:
        c, host, results = dostest.paths(work)
        os.makedirs(results)
        os.makedirs(host)
        for prog in ("TIXELD", "SPAWN"):
            shutil.copy(os.path.join(dosdir, prog + ".COM"), c)
        bat = ["@ECHO OFF"]
        tails = {}
        below = expected.symbol(dosdir, "TIXELD", "farbase") + 0x1000 - 1
        for i, (tail, files, how, *spawn) in enumerate(SCENARIOS):
            tag = "D%02d" % i
            tails[tag] = tail.replace(b"{tag}", tag.encode())
            for side in (c, host):
                dostest.plant(os.path.join(side, tag), {k.replace("\\", "/"): v for k, v in files.items()})
            with open(os.path.join(results, tag + ".ARG"), "wb") as f:
                f.write(b"\\TIXELD.COM\r\n" + tails[tag])
            options = spawn[0].format(below=below) if spawn else ""
            bat += ["CD \\" + tag, "\\SPAWN \\R\\" + tag + options, "CD \\"]
        bat.append("EXIT")
        with open(os.path.join(c, "RUN.BAT"), "w", newline="") as f:
            f.write("\r\n".join(bat) + "\r\n")
        log = dostest.dosbox(work)
        return judge(tixel, work, tails, log)
    finally:
        shutil.rmtree(work, ignore_errors=True)


def judge(tixel, work, tails, log):
    c, host, results = dostest.paths(work)

    def read(tag, ext):
        return dostest.result(results, tag, ext)

    failures = []
    for (tag, tail), (_, files, how, *_) in zip(tails.items(), SCENARIOS):
        rc = read(tag, ".RC")
        out, err = dostest.dosline(read(tag, ".OUT") or b""), dostest.dosline(read(tag, ".ERR") or b"")
        rc = int(rc) if rc and rc.strip().isdigit() else rc
        gotfiles = dostest.tree(os.path.join(c, tag))
        if isinstance(how, Alone):
            got, want = (out, err, rc), (how.out, how.err, how.rc)
            wantfiles = {k.upper(): v for k, v in files.items()}
        else:
            root = os.path.join(host, tag)
            words = hostwords(tail, tag, root)
            before = dostest.tree(root)
            p = subprocess.run([tixel] + words, cwd=root, capture_output=True, timeout=120)
            wantfiles = dostest.tree(root)
            # DOS's lines, in the order DOS found the files, as the same names on Linux.
            lines = sorted(ln.replace(b"\\" + tag.encode() + b"\\", b"").replace(b"\\", b"/")
                           for ln in out.splitlines())
            got, want = (lines, err, rc), (drawn(words[1:], before, wantfiles), p.stderr, p.returncode)
        if got != want or gotfiles != wantfiles:
            failures.append("%s, command tail %r:\n  DOS:  %r\n        %r\n  want: %r\n        %r"
                            % (tag, tail, got, dostest.show(gotfiles), want, dostest.show(wantfiles)))
    if failures:
        print("DOSBox log:\n" + log.decode("latin-1"))
        print("\n".join(failures))
        return 1
    print("%d scenarios: TIXELD.COM draws as tixel --draw, and refuses as it does" % len(tails))
    return 0


if __name__ == "__main__":
    sys.exit(main())
