#!/usr/bin/python3
"""tixel --draw on Linux: dumps made up by tests/dumps.py drawn into bitmaps, and every dump that cannot
be drawn refused with exit code 3 and nothing written.  That a dump draws into TIXELR's very pictures is
the emulated PC-98's to show (pc98.shown, pc98.colours256); here, what Linux alone can tell: a dump's
planes drawn plain are the capture of the same planes as an image, -m takes the palette registers as
TIXELR's -m does, a picture already there is never drawn over, and a dump cut, grown or altered draws
nothing.

usage: draw_test.py HOST_TIXEL
"""

import os
import struct
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import dumps  # noqa: E402
from expected import LEVELS  # noqa: E402

failures = []


def run(tixel, cwd, *words, env=None):
    return subprocess.run([tixel, *words], cwd=cwd, capture_output=True, env=dict(os.environ, **(env or {})),
                          timeout=60)


def table(bmp):
    """The 16 colours of a 4-bit bitmap, each (blue, green, red)."""
    return [tuple(bmp[54 + 4 * k:57 + 4 * k]) for k in range(16)]


def folder(tmp, name, files):
    d = os.path.join(tmp, name)
    os.mkdir(d)
    for n, data in files.items():
        with open(os.path.join(d, n), "wb") as f:
            f.write(data)
    return d


def snapshot(d):
    return {n: open(os.path.join(d, n), "rb").read() for n in sorted(os.listdir(d))}


def expect(what, r, rc, out=b"", err=None):
    if r.returncode != rc or r.stdout != out or (err is not None and r.stderr != err):
        failures.append("%s: exit %d, out %r, err %r; want exit %d, out %r, err %r"
                        % (what, r.returncode, r.stdout, r.stderr, rc, out, err))


def main(tixel):
    tmp = tempfile.mkdtemp(prefix="tixel-draw-")
    planes, eight, c256, c480 = (dumps.make(11, k) for k in ("planes", "eight", "256", "480"))

    # Every kind draws, plain and as the monitor shows it: 4-bit pictures of the planes, 8-bit ones else.
    for name, dump, plain, shown in (("planes", planes, 128118, 256150), ("eight", eight, 128118, 256150),
                                     ("256", c256, 257078, 257078), ("480", c480, 308278, 308278)):
        for words, size in (([], plain), (["--visible"], shown)):
            d = folder(tmp, name + "".join(words), {"SHOT0001.DMP": dump})
            r = run(tixel, d, "--draw", *words, "SHOT0001.DMP")
            expect(name + " " + " ".join(words), r, 0, err=b"")
            pic = snapshot(d).get("SHOT0001.BMP", b"")
            if len(pic) != size or struct.unpack_from("<I", pic, 2)[0] != size:
                failures.append("%s %s: a picture of %d bytes, want %d" % (name, words, len(pic), size))

    # The planes drawn plain are the capture of the same planes as an image, palette file included.
    levels = bytes((k * 5 + c) % 16 for k in range(16) for c in range(3))
    d = folder(tmp, "image", {"shot.DMP": planes, "planes.img": planes[34 + 49 + 16384:34 + 49 + 16384 + 128000],
                              "pal.rgb": levels})
    expect("draw -ppal.rgb", run(tixel, d, "--draw", "-ppal.rgb", "shot.DMP"), 0)
    expect("capture", run(tixel, d, "-ppal.rgb", "image.bmp", env={"TIXEL_VRAM": "planes.img"}), 0)
    got = snapshot(d)
    if got.get("shot.BMP") != got.get("image.bmp"):
        failures.append("a dump's planes drawn plain differ from the capture of the same planes")

    # -m: the registers' levels through the intensity table; without the fourth plane the built-in colours
    # twice, whatever the registers' bytes; where the index did not read back, the colours as without -m.
    regs = bytes([3]) + bytes((k + c) % 16 | 0x30 for k in range(16) for c in range(3))
    unread = bytes([0xFF]) + regs[1:]
    for what, dump, want in (
            ("registers", planes[:34] + regs + planes[34 + 49:],
             [tuple(LEVELS[(k + c) % 16] for c in range(3)) for k in range(16)]),
            ("no readback", planes[:34] + unread + planes[34 + 49:], None),
            ("eight colours", eight[:34] + regs + eight[34 + 49:], "twice")):
        d = folder(tmp, "m-" + what.replace(" ", ""), {"s.dmp": dump})
        expect("-m " + what, run(tixel, d, "--draw", "-m", "s.dmp"), 0)
        colours = table(snapshot(d)["s.bmp"])
        if want == "twice":
            want = colours[:8] * 2
        elif want is None:
            plain = folder(tmp, "plain-" + what.replace(" ", ""), {"s.dmp": dump})
            run(tixel, plain, "--draw", "s.dmp")
            want = table(snapshot(plain)["s.bmp"])
        if colours != want:
            failures.append("-m, %s: colours %s, want %s" % (what, colours, want))

    # A bare -p: the palette file named like the dump.
    d = folder(tmp, "barep", {"SHOT0002.DMP": planes, "SHOT0002.RGB": levels})
    expect("bare -p", run(tixel, d, "--draw", "-p", "SHOT0002.DMP"), 0)
    if table(snapshot(d)["SHOT0002.BMP"]) != [tuple(LEVELS[levels[3 * k + c]] for c in (2, 1, 0))
                                               for k in range(16)]:
        failures.append("bare -p: not the colours of the palette file named like the dump")

    # Refused, each with one line and exit code 3, the folder as it was: a spoilt dump, a picture already
    # there; the other dumps named are drawn all the same.
    for what, bad in dumps.spoilt(planes) + dumps.spoilt(c480):
        d = folder(tmp, "bad", {"BAD.DMP": bad})
        r = run(tixel, d, "--draw", "BAD.DMP")
        expect(what, r, 3)
        if not r.stderr.startswith(b"BAD.DMP: ") or r.stderr.count(b"\n") != 1 or snapshot(d) != {"BAD.DMP": bad}:
            failures.append("%s: %r, folder %s" % (what, r.stderr, sorted(snapshot(d))))
        os.system("rm -rf " + d)
    d = folder(tmp, "there", {"A.DMP": planes, "A.BMP": b"mine", "B.DMP": eight})
    expect("a picture there", run(tixel, d, "--draw", "A.DMP", "B.DMP"), 3,
           err=b"A.BMP: there already: the dump is not drawn over it\n")
    got = snapshot(d)
    if got["A.BMP"] != b"mine" or len(got.get("B.BMP", b"")) != 128118:
        failures.append("a picture there: drawn over, or the next dump not drawn")

    # The command line: no dump named, an option it does not know.
    expect("no dump", run(tixel, tmp, "--draw"), 1,
           out=b"Usage:tixel --draw [--visible] [-m] [-p[<rgb_file>]|-_] <dump_file>...\n")
    expect("unknown option", run(tixel, tmp, "--draw", "-s0,0,7,7", "A.DMP"), 2,
           err=b"-s0,0,7,7: unknown option\nUsage:tixel --draw [--visible] [-m] [-p[<rgb_file>]|-_] <dump_file>...\n")

    os.system("rm -rf " + tmp)
    print("\n".join(failures) if failures else "draw: every kind of dump drawn, -m and -p as TIXELR has them, "
          "and every spoilt dump refused with nothing written")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
