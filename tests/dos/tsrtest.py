#!/usr/bin/env python3
"""TIXELR.COM under DOSBox: load, capture, state, unload, in one session.

DOSBox's keyboard has no COPY key, so PRESS.COM marks a capture as wanted
in the resident part and then gives it the moments at which it runs: the
end of a DOS call, and an INT 09h raised by the program itself.  Both
times PRESS.COM holds known values in its registers and checks them and
IF after every pass.  The bitmaps must equal the host program's capture
of the same screen with the same palette.

usage: tsrtest.py HOST_TIXEL DOS_PROGRAM_DIR
"""

import os
import shutil
import subprocess
import sys
import tempfile

import dostest
from dostest import expected

KEPT = "captured; registers, IF, DTA, PSP and INT 23h/24h kept\n"

# Each step: (tag, directory, program, command tail, standard output wanted or None, exit code wanted).
# {pending} is the offset of the resident part's flag for a wanted capture, {taken} and {failerr} those of
# its count of captures and its last failure, {old21} that of the INT 21h handler it chains to, {calls}
# that of its count of DOS calls in progress.
LOADED = [
    ("X1", "T", "TIXELR", " -x -pcolours shot", expected.TIXELR_USAGE, 1),
    ("L1", "T", "TIXELR", " -pcolours shot", "COPY now saves C:\\T\\SHOT0002.BMP and on\n", 0),
    ("L2", "T", "TIXELR", " -_ other", "TIXELR is already resident\n", 3),
    ("D1", "T", "PRESS", " d 200 {taken} {pending}", KEPT, 0),
    ("K1", "T", "PRESS", " k 3 {taken} {pending}", KEPT, 0),
    ("I1", "T", "PRESS", " i 3 {taken} {pending}", KEPT, 0),
    # A child ended from inside a DOS call, as Ctrl-C or a critical error ends it, leaves no call counted.
    ("A1", "T", "PRESS", " x {old21} {calls}", "calls in progress after the child: 0\n", 0),
    ("M1", "T", "PRESS", " m", None, 0),
    ("S1", "", "TIXELR", "", "Captures taken: 3\nLast file: C:\\T\\SHOT0005.BMP\nLast failure: none\n", 0),
    ("U1", "", "TIXELR", " -u", "TIXELR unloaded\n", 0),
    ("U2", "", "TIXELR", " -u", "TIXELR is not resident\n", 3),
    ("S2", "", "TIXELR", "", expected.TIXELR_USAGE, 1),
    ("L3", "", "TIXELR", " nodir\\x", None, 3),
    ("L4", "", "TIXELR", " toolong", None, 1),
    ("L6", "", "TIXELR", " q:\\shot", None, 3),
    ("L7", "", "TIXELR", " 1:\\shot", None, 3),
    ("S5", "", "TIXELR", "", expected.TIXELR_USAGE, 1),
    # -m is a palette option: the first of them chooses, so a missing file fails only where it comes first.
    ("P1", "", "TIXELR", " -pnone -m shot", None, 3),
    ("P2", "", "TIXELR", " -m -pnone shot", "COPY now saves C:\\SHOT0001.BMP and on\n", 0),
    ("U5", "", "TIXELR", " -u", "TIXELR unloaded\n", 0),
]
# The palette driver loaded high (LH), in upper memory, which DOS leaves out of the chain after LH:
# the capture must find it there, and leave the link as it was.
HIGH = [
    ("V0", "", "PRESS", " v", None, 0),
    ("PH", "", "PALDRV", " \\GRB.BIN", "", 0),
    ("L8", "H", "TIXELR", " -_ pal", "COPY now saves C:\\H\\PAL0001.BMP and on\n", 0),
    ("D3", "H", "PRESS", " d 200 {taken} {pending}", KEPT, 0),
    ("V1", "", "PRESS", " v", None, 0),
    ("U4", "", "TIXELR", " -u", "TIXELR unloaded\n", 0),
]
LOADHIGH = {"PH"}
# Dumps: a number is taken by its picture or its dump, each COPY writes the next dump, which draws on
# Linux into the picture of the same screen.
DUMPS = [
    ("L9", "DM", "TIXELR", " -d shot", "COPY now saves C:\\DM\\SHOT0003.DMP and on\n", 0),
    ("D4", "DM", "PRESS", " d 200 {taken} {pending}", KEPT, 0),
    ("D5", "DM", "PRESS", " i 1 {taken} {pending}", KEPT, 0),
    ("S6", "", "TIXELR", "", "Captures taken: 2\nLast file: C:\\DM\\SHOT0004.DMP\nLast failure: none\n", 0),
    ("U6", "", "TIXELR", " -u", "TIXELR unloaded\n", 0),
]
# Loaded again with its pictures in a directory DOSBox may not write in; then a later program hooks
# INT 28h, and the unload is refused with everything left as it was.
READONLY = [
    ("L5", "", "TIXELR", " ro.d\\ro", "COPY now saves C:\\RO.D\\RO0001.BMP and on\n", 0),
    ("D2", "", "PRESS", " d 200 {failerr} {pending}", KEPT, 0),
    ("S3", "", "TIXELR", "", "Captures taken: 0\nLast file: none\n"
     "Last failure: C:\\RO.D\\RO0001.BMP: Permission denied\n", 0),
    ("HK", "", "PRESS", " s", "", 0),
    ("U3", "", "TIXELR", " -u", "TIXELR cannot be unloaded: a later program took over INT 28h\n", 3),
    ("S4", "", "TIXELR", "", "Captures taken: 0\nLast file: none\n"
     "Last failure: C:\\RO.D\\RO0001.BMP: Permission denied\n", 0),
]
RESIDENT_MAX = 4864 // 16  # paragraphs, as MEM counts a program's blocks


def main():
    tixel, dosdir = os.path.abspath(sys.argv[1]), sys.argv[2]
    work = tempfile.mkdtemp(prefix="tixelr-dos-", dir="/tmp" if os.geteuid() == 0 else None)
    try:
        c, host, results = dostest.paths(work)
        os.makedirs(results)
        os.makedirs(os.path.join(c, "T"))
        os.makedirs(os.path.join(c, "RO.D"))
        os.makedirs(host)
        os.makedirs(os.path.join(c, "H"))
        os.makedirs(os.path.join(c, "DM"))
        with open(os.path.join(c, "DM", "SHOT0001.BMP"), "wb") as f:
            f.write(b"a picture")
        with open(os.path.join(c, "DM", "SHOT0002.DMP"), "wb") as f:
            f.write(b"a dump")
        for prog in ("TIXELR", "SPAWN", "PAINT", "PRESS", "PALDRV"):
            shutil.copy(os.path.join(dosdir, prog + ".COM"), c)
        dostest.prepare_picture(c)
        with open(os.path.join(c, "GRB.BIN"), "wb") as f:
            f.write(dostest.GRB)
        with open(os.path.join(work, "arena"), "wb") as f:
            f.write(dostest.ARENA)
        with open(os.path.join(c, "T", "COLOURS.RGB"), "wb") as f:
            f.write(dostest.COLOURS)
        with open(os.path.join(host, "colours.rgb"), "wb") as f:
            f.write(dostest.COLOURS)
        older = b"an older picture, kept"
        with open(os.path.join(c, "T", "SHOT0001.BMP"), "wb") as f:
            f.write(older)
        os.makedirs(os.path.join(c, "T", "SHOT0003.BMP"))  # in the way of the second capture, which goes on

        steps = LOADED + HIGH + DUMPS + (READONLY if dostest.canreadonly() else [])
        pending = expected.symbol(dosdir, "TIXELR", "pending")
        old21 = expected.symbol(dosdir, "TIXELR", "old21")
        calls = expected.symbol(dosdir, "TIXELR", "calls")
        taken = expected.symbol(dosdir, "TIXELR", "tsrtaken")
        failerr = expected.symbol(dosdir, "TIXELR", "tsrfailerr")
        bat = ["@ECHO OFF", "\\SPAWN \\R\\PAINT"]
        with open(os.path.join(results, "PAINT.ARG"), "wb") as f:
            f.write(b"\\PAINT.COM\r\n \\PIC.PLN")
        for tag, where, prog, tail, _, _ in steps:
            with open(os.path.join(results, tag + ".ARG"), "wb") as f:
                f.write(("\\%s.COM\r\n%s" % (prog, tail.format(pending=pending, old21=old21, calls=calls, taken=taken, failerr=failerr))).encode())
            bat += ["CD \\" + where, ("LH " if tag in LOADHIGH else "") + "\\SPAWN \\R\\" + tag]
        bat.append("EXIT")
        with open(os.path.join(c, "RUN.BAT"), "w", newline="") as f:
            f.write("\r\n".join(bat) + "\r\n")
        os.chmod(os.path.join(c, "RO.D"), 0o555)
        log = dostest.dosbox(work)

        def read(tag, ext):
            got = dostest.result(results, tag, ext)
            return None if got is None else dostest.dosline(got).decode("latin-1")

        failures = []
        if read("PAINT", ".RC") != "0\n":
            failures.append("PAINT.COM failed: %r %r" % (read("PAINT", ".RC"), read("PAINT", ".ERR")))
        for tag, _, prog, tail, out, rc in steps:
            got = (read(tag, ".OUT"), read(tag, ".RC"))
            if (out is not None and got[0] != out) or got[1] != "%d\n" % rc:
                failures.append("%s, %s%s: got %r, exit %r, stderr %r; want %r, exit %d"
                                % (tag, prog, tail, got[0], got[1], read(tag, ".ERR"), out, rc))
        paras = (read("M1", ".OUT") or "").strip()
        if not paras.isdigit() or int(paras) > RESIDENT_MAX:
            failures.append("resident part owns %r paragraphs, at most %d allowed" % (paras, RESIDENT_MAX))
        print("resident: %s paragraphs" % paras)

        # The host program's capture of the same screen, the same palette.
        env = dict(os.environ, TIXEL_VRAM=os.path.join(c, "PIC.PLN"))
        subprocess.run([tixel, "-pcolours", "shot"], cwd=host, env=env, check=True, timeout=60)
        with open(os.path.join(host, "shot.bmp"), "rb") as f:
            want = f.read()
        files = dostest.tree(os.path.join(c, "T"))
        wantfiles = {"COLOURS.RGB": dostest.COLOURS, "SHOT0001.BMP": older,
                     "SHOT0002.BMP": want, "SHOT0003.BMP": "<dir>", "SHOT0004.BMP": want, "SHOT0005.BMP": want}
        if files != wantfiles:
            failures.append("files in T: %r, want %r" % (dostest.show(files), dostest.show(wantfiles)))
        before = dostest.umbreport((read("V0", ".OUT") or "").encode("latin-1"))[0]
        link, high = dostest.umbreport((read("V1", ".OUT") or "").encode("latin-1"))
        if before != "0" or (link, high) != ("0", True):
            failures.append("upper memory: link %r before the driver was loaded high, %r after the capture; "
                            "the driver %s" % (before, link, "there" if high else "not found there by PRESS.COM v"))
        env = dict(env, TIXEL_ARENA=os.path.join(work, "arena"))
        subprocess.run([tixel, "-_", "pal"], cwd=host, env=env, check=True, timeout=60)
        with open(os.path.join(host, "pal.bmp"), "rb") as f:
            want = f.read()
        files = dostest.tree(os.path.join(c, "H"))
        if files != {"PAL0001.BMP": want}:
            failures.append("files in H: %r, want PAL0001.BMP with the driver's colours" % dostest.show(files))
        dumped = dostest.tree(os.path.join(c, "DM"))
        if sorted(dumped) != ["SHOT0001.BMP", "SHOT0002.DMP", "SHOT0003.DMP", "SHOT0004.DMP"]:
            failures.append("files in DM: %r" % dostest.show(dumped))
        for name in ("SHOT0003", "SHOT0004"):
            shutil.copy(os.path.join(c, "DM", name + ".DMP"), host)
            r = subprocess.run([tixel, "--draw", "-pcolours", name + ".DMP"], cwd=host, capture_output=True, timeout=60)
            drawn = os.path.join(host, name + ".BMP")
            if r.returncode != 0 or open(drawn, "rb").read() != open(os.path.join(host, "shot.bmp"), "rb").read():
                failures.append("%s.DMP drawn: exit %d, %r; not the capture of the same screen" % (name, r.returncode, r.stderr))
        left = dostest.tree(os.path.join(c, "RO.D"))
        if left:
            failures.append("a failed capture left %r" % dostest.show(left))

        if failures:
            print("DOSBox log:\n" + log.decode("latin-1"))
            print("\n".join(failures))
            return 1
        print("%d steps: TIXELR.COM as expected" % len(steps))
        return 0
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
