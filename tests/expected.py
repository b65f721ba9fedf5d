"""What the Python tests and the benchmark scripts hold the programs to, written out once here and
independently of the programs' own constants, and the helpers they share: the intensity table, the
driver's signature, TIXELR's usage line, the fixed pseudo-random picture, and the reading of a DOS
program's link map.

A script beside another folder of the tree imports it after putting this folder on its path:
    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
"""

import os

# A 4-bit level widened to an 8-bit colour component, as the PC-98's palette levels are.
LEVELS = [0, 1, 2, 3, 17, 34, 51, 68, 85, 102, 119, 136, 153, 187, 221, 255]

# The first ten bytes of the resident palette driver's block.
SIGNATURE = b"pal98 grb\x00"

# TIXEL.COM's usage line, and tixel's, its CR LF read as a line feed.
USAGE = b"Usage:tixel [-s<x1>,<y1>,<x2>,<y2>] [-p[<rgb_file>]|-_] <bmp_file>\n"

# TIXELR's usage line, its CR LF read as a line feed.
TIXELR_USAGE = "Usage:tixelr [-v|-d] [-p[<rgb_file>]|-_|-m] <prefix>|-u\n"

# TIXELD's usage line, and tixel --draw's, each with its line feed.
TIXELD_USAGE = b"Usage:TIXELD [-v] [-m] [-p[<rgb_file>]|-_] <dump_file>...\n"
DRAW_USAGE = b"Usage:tixel --draw [--visible] [-m] [-p[<rgb_file>]|-_] <dump_file>...\n"


def picture(seed, n):
    """n bytes of a fixed pseudo-random picture: each the third byte of the next value of a linear
    congruential generator started from seed, as the C++ tests' expected::picture makes them."""
    out = bytearray()
    for _ in range(n):
        seed = (seed * 1103515245 + 12345) & 0xFFFFFFFF
        out.append(seed >> 16 & 0xFF)
    return bytes(out)


def symbol(dosdir, prog, name):
    """The value of a symbol in the link map of the DOS program prog (TIXEL, TIXELR...): one the
    compiled code defines, or one the linker script assigns (memparas = ...)."""
    with open(os.path.join(dosdir, prog + ".map")) as f:
        for line in f:
            fields = line.split()
            if len(fields) >= 2 and fields[1] == name and (len(fields) == 2 or fields[2] == "="):
                return int(fields[0], 16)
    raise SystemExit("no %s in %s.map" % (name, prog))
