#!/usr/bin/python3
"""Dumps as TIXELR -d writes them, made up for the tests: random screens of every kind, each a dump that
draws, and the ways a dump can be spoilt.  The layout is written out here independently of the
program's own.

    dumps.py SEED KIND FILE     write one: KIND is planes, eight (no fourth plane), 256 or 480

A dump: a 34-byte header ("TIXDMP", version 1, flags, the BIOS's text, graphics and line mode bytes,
the page on display, the lines, the text start, the sizes of the palette, the text layer and the
graphics, the glyphs' count and bytes, the file's length), then the palette (the 16 registers as
read: the index, then blue, green, red of each; or 256 entries of blue, green, red, 0), the text
memory (8 KiB of code words, 8 KiB of attributes), the page on display (four planes of 32,000 bytes,
or 640 bytes a line), and the glyphs: a code word, its 16 left lines, and for a two-byte code its 16
right lines.
"""

import random
import struct
import sys

HEADER = 34
FLAG256, FLAGFOURTH, FLAGTEXT = 1, 2, 4


def make(seed, kind="planes"):
    """A dump of a random screen of kind: planes, eight, 256 or 480."""
    r = random.Random(seed)
    bytes256 = kind in ("256", "480")
    lines = 480 if kind == "480" else 400
    flags = (FLAG256 if bytes256 else 0) | (FLAGFOURTH if kind == "planes" else 0) | (FLAGTEXT if r.random() < 0.8 else 0)
    # Text mode: 20 lines, 40 columns, simple graphics at random; graphics shown mostly; any line mode.
    textmode = r.choice([0, 0, 1, 2, 4, 5, 7])
    graphmode = 0x80 if r.random() < 0.85 else 0
    linemode = r.randrange(4)
    page = r.choice([0, 1, 0xFF])
    start = r.randrange(4096) * 2 if r.random() < 0.3 else 0
    if bytes256:
        palette = bytes(b for _ in range(256) for b in (r.randrange(256), r.randrange(256), r.randrange(256), 0))
    elif kind == "planes":
        palette = bytes([r.choice([r.randrange(16), 0xFF] if r.random() < 0.1 else [r.randrange(16)])]
                        + [r.randrange(256) for _ in range(48)])
    else:
        palette = bytes([0xFF] * 49)
    # The text memory: codes from a few single-byte ones and full-width characters, attributes at random.
    codes = [r.randrange(256) for _ in range(24)] + [r.randrange(0x21, 0x7F) << 8 | r.randrange(1, 0x60) | r.choice([0, 0x80])
                                                      for _ in range(24)]
    words = [r.choice(codes) for _ in range(4096)]
    attrs = [r.choice([0xE1, 0x41, 0x21, 0xC5, 0x89, 0x11, 0x00, r.randrange(256)]) for _ in range(4096)]
    text = b"".join(struct.pack("<H", w) for w in words) + b"".join(bytes([a, 0]) for a in attrs)
    graph = bytes(r.randrange(256) for _ in range(640 * lines if bytes256 else 128000))
    glyphs = b""
    count = 0
    for w in sorted(set(words)):
        glyphs += struct.pack("<H", w) + bytes(r.randrange(256) for _ in range(32 if w >> 8 else 16))
        count += 1
    size = HEADER + len(palette) + len(text) + len(graph) + len(glyphs)
    head = b"TIXDMP" + bytes([1, flags, textmode, graphmode, linemode, page])
    head += struct.pack("<HHHHIHII", lines, start, len(palette), len(text), len(graph), count, len(glyphs), size)
    assert len(head) == HEADER
    return head + palette + text + graph + glyphs


def spoilt(dump):
    """The ways a dump goes wrong, each (what, bytes): cut short, grown, and a field altered."""
    def field(at, fmt, value):
        return dump[:at] + struct.pack(fmt, value) + dump[at + struct.calcsize(fmt):]
    return [
        ("cut in its header", dump[:20]),
        ("cut short", dump[:-1]),
        ("grown", dump + b"\0"),
        ("another format", b"TIXBMP" + dump[6:]),
        ("another version", field(6, "<B", 2)),
        ("a flag it cannot have", field(7, "<B", dump[7] | 0x80)),
        ("lines it cannot have", field(12, "<H", 401)),
        ("a palette of the other mode", field(16, "<H", 1024 if dump[7] & FLAG256 == 0 else 49)),
        ("a text layer of another size", field(18, "<H", 16382)),
        ("graphics of another size", field(20, "<I", struct.unpack_from("<I", dump, 20)[0] + 640)),
        ("one glyph more than it holds", field(24, "<H", struct.unpack_from("<H", dump, 24)[0] + 1)),
        ("its length not the sum of its parts", field(30, "<I", len(dump) + 1)),
    ]


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    with open(sys.argv[3], "wb") as f:
        f.write(make(int(sys.argv[1]), sys.argv[2]))
