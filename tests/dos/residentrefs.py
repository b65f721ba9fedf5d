#!/usr/bin/python3
"""TIXELR's resident part fits in 4.75 KiB, with the dump too, and in 6.75 KiB with the picture the monitor
shows; it refers to nothing that DOS takes back, and its list in tsr.ld names exactly what it keeps.

Everything from the first handler up to residentend stays in memory; then
either what the plain picture and the picture the monitor shows call (the
plane lines, the packing, the 8-bit picture's headers, the colours read
from the machine) up to picturesend, and the plain picture up to
plainend, or in the plain picture's place INT 18h's hook and the page
registers, then that picture up to shownend; or, for the dump, its front in
the place of what the pictures call, INT 18h's hook and the page registers,
and the rest of the dump up to dumpend.
What lies past the part a load keeps is the loader, freed when the program
stays resident.  Every relocation inside a part, the start-up before them
aside, must point into that part or one kept with it: the picture the
monitor shows never into the plain one it replaces, nor the dump into
either or what they call.  Every pattern of the
resident part's list must take at least one section: the link map
(TIXELR.map beside the program) shows each statement of the list with the
sections it placed, and a pattern that places none would keep a piece the
resident part had once needed, or was meant to keep, without anyone
noticing that it no longer does.  Every pattern but the start-up's names
the object it takes from, so that what stays is read off the list by file.

usage: residentrefs.py TIXELR.elf
"""

import fnmatch
import os
import re
import subprocess
import sys


# The parts that stay resident, and for each the parts a load keeps with it, which its places may refer
# to: the part every load keeps; what the plain picture and the picture the monitor shows call, with the
# colours read from the machine (-m), and the plain picture; or in its place INT 18h's hook and the page
# registers, which the picture the monitor shows (-v) and the dump (-d) share, with either behind them; the
# dump's front where what the pictures call would lie.
PARTS = (".resident", ".pictures", ".plain", ".tracked", ".shown", ".dumpfront", ".dump")
DUMP = (".resident", ".dumpfront", ".tracked", ".dump")
KEPT = {".resident": (".resident",), ".pictures": (".resident", ".pictures"),
        ".plain": (".resident", ".pictures", ".plain"), ".tracked": (".resident", ".tracked"),
        ".shown": (".resident", ".pictures", ".tracked", ".shown"), ".dumpfront": DUMP, ".dump": DUMP}
# What each load keeps, to the end of its picture, and the most it may: 4.75 KiB for the captures of the
# planes and of a 256-colour screen, with their colours read from the machine too, and for the dump; 6.75
# KiB with the picture the monitor shows; 256 bytes of each for the keyboard's guard, which every load
# keeps.
LOADS = (("plainend", 4864), ("shownend", 6912), ("dumpend", 4864))


def listfaults(mapfile):
    """The patterns of the resident parts' statements in the link map that placed no section or name no
    object."""
    idle, statement, placed, inside = [], None, [], False

    def close():
        if statement is None:
            return
        files, sections = statement
        if files == "*" and sections != [".entry"]:
            idle.append("*(%s) names no object" % " ".join(sections))
            return
        for pattern in sections:
            if not any(fnmatch.fnmatchcase(f, files) and fnmatch.fnmatchcase(n, pattern)
                       for n, f in placed):
                idle.append("%s(%s) takes nothing" % (files, pattern))

    with open(mapfile) as f:
        lines = f.read().splitlines()
    for i, line in enumerate(lines):
        if line and not line[0].isspace():  # an output section begins: one of the parts, or not
            close()
            statement, inside = None, line.startswith(PARTS)
            continue
        if not inside:
            continue
        m = re.match(r"^ (\*[^ (]*)\(([^)]*)\)$", line)
        if m:
            close()
            statement, placed = (m.group(1), m.group(2).split()), []
            continue
        m = re.match(r"^ (\.\S+)(?:\s+0x[0-9a-f]+\s+0x[0-9a-f]+\s+(\S+))?$", line)
        if m and statement is not None:
            name, obj = m.group(1), m.group(2)
            if obj is None and i + 1 < len(lines):  # a long name: address, size and file on the next line
                obj = lines[i + 1].split()[-1]
            placed.append((name, obj))
    close()
    return idle


elf = sys.argv[1]
sections = {}
for line in subprocess.run(["readelf", "-SW", elf], capture_output=True, text=True, check=True).stdout.splitlines():
    m = re.match(r"^\s*\[\s*(\d+)\]\s+(\S+)", line)
    if m:
        sections[m.group(1)] = m.group(2)
symbols, where = {}, {}
for line in subprocess.run(["readelf", "-sW", elf], capture_output=True, text=True, check=True).stdout.splitlines():
    f = line.split()
    if len(f) >= 8 and f[0].endswith(":") and f[1] != "Value":
        symbols[f[7]] = int(f[1], 16)
        where[f[7]] = "ABS" if f[6] == "ABS" else sections.get(f[6])
where.update({name: name for name in PARTS})  # a section's own symbol

bad = []
section = None
for line in subprocess.run(["readelf", "-rW", elf], capture_output=True, text=True, check=True).stdout.splitlines():
    m = re.match(r"Relocation section '\.rel([^']+)'", line)
    if m:
        section = m.group(1)
        continue
    f = line.split()
    if section not in KEPT or len(f) < 5 or not re.fullmatch(r"[0-9a-f]{8}", f[0]):
        continue
    offset, name = int(f[0], 16), f[4]
    if offset < symbols["int09entries"]:  # the jump to the start-up, which runs before anything stays
        continue
    if where.get(name) != "ABS" and where.get(name) not in KEPT[section]:
        bad.append(f"{section} at {offset:#06x} refers to {name} in {where.get(name)}")

for pattern in listfaults(os.path.splitext(elf)[0] + ".map"):
    bad.append("tsr.ld's resident list: " + pattern)

# What stays, as MEM counts it with the PSP.
for end, most in LOADS:
    paras = (symbols[end] + 15) // 16
    print(f"resident to {end}: {paras} paragraphs with the PSP")
    if paras > most // 16:
        bad.append(f"{paras} paragraphs stay resident to {end}, more than {most} bytes")
if bad:
    print("\n  ".join(["past a part's end, too big, or a pattern idle or naming no object:"] + bad))
    sys.exit(1)
