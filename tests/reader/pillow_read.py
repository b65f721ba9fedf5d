#!/usr/bin/env python3
"""Open tixel's bitmaps in an independent reader (Pillow) and check what it sees.

Usage: pillow_read.py <path of tixel>
"""
import os
import subprocess
import sys
import tempfile

from PIL import Image

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import expected  # noqa: E402

TIXEL = os.path.abspath(sys.argv[1])
failures = []


def check(what, got, want):
    if got != want:
        failures.append(f"{what}: got {got!r}, want {want!r}")


def run(folder, words, env):
    done = subprocess.run([TIXEL] + words, cwd=folder, env=env, capture_output=True)
    check(f"exit code of {words}", done.returncode, 0)
    check(f"standard error of {words}", done.stderr, b"")


# The built-in picture with the built-in colours: bars of the values 0 to 15, a white F top left.
BUILTIN = {0: (0, 0, 0), 1: (0, 0, 255), 2: (255, 0, 0), 3: (255, 0, 255),
           4: (0, 255, 0), 5: (0, 255, 255), 6: (255, 255, 0), 7: (255, 255, 255)}

with tempfile.TemporaryDirectory() as folder:
    run(folder, ["shot"], {})
    with Image.open(os.path.join(folder, "shot.bmp")) as im:
        check("format", im.format, "BMP")
        check("size", im.size, (640, 400))
        check("mode", im.mode, "P")
        rgb = im.convert("RGB")
        for value in range(16):
            x = 40 * value + 20
            check(f"bar {value} at the bottom", rgb.getpixel((x, 399)), BUILTIN[value % 8])
            check(f"bar {value} at the top", rgb.getpixel((x, 0)), BUILTIN[value % 8])
        check("F stem", rgb.getpixel((70, 200)), (255, 255, 255))
        check("F top bar, right end", rgb.getpixel((170, 70)), (255, 255, 255))
        check("field right of the stem, below the bar", rgb.getpixel((170, 200)), (0, 0, 0))
        check("field left of the stem", rgb.getpixel((45, 100)), (0, 0, 0))

# A rectangle 21 pixels wide, so rows carry pixels past the right edge, with colours from a palette file.
with tempfile.TemporaryDirectory() as folder:
    planes = [bytearray(32768) for _ in range(4)]

    def setpixel(x, y, value):
        for k in range(4):
            if value >> k & 1:
                planes[k][80 * y + x // 8] |= 0x80 >> (x % 8)

    for x in range(24):
        setpixel(x, 10, x % 16)  # top line of the rectangle
        setpixel(x, 12, 15 - x % 16)  # bottom line
    with open(os.path.join(folder, "screen.img"), "wb") as f:
        f.write(b"".join(planes))
    levels = bytes(range(16)) + bytes(15 - k for k in range(16)) + bytes([7] * 16)
    with open(os.path.join(folder, "pal.rgb"), "wb") as f:
        f.write(levels)
    run(folder, ["-s3,10,20,12", "-ppal", "part"], {"TIXEL_VRAM": "screen.img"})
    widen = expected.LEVELS

    def colour(value):
        return tuple(widen[levels[3 * value + c]] for c in range(3))

    with Image.open(os.path.join(folder, "part.bmp")) as im:
        check("rectangle size", im.size, (21, 3))
        check("rectangle mode", im.mode, "P")
        rgb = im.convert("RGB")
        for x in (0, 1, 15, 20):
            check(f"top line, x {x}", rgb.getpixel((x, 0)), colour(x % 16))
            check(f"middle line, x {x}", rgb.getpixel((x, 1)), colour(0))
            check(f"bottom line, x {x}", rgb.getpixel((x, 2)), colour(15 - x % 16))

for f in failures:
    print(f, file=sys.stderr)
sys.exit(1 if failures else 0)
