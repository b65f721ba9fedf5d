#!/usr/bin/python3
"""TIXELR's resident part fits in 4.5 KiB, and in 6.5 KiB with the picture the monitor shows; it refers to
nothing that DOS takes back, and its list in tsr.ld names exactly what it keeps.

Everything from the first handler up to residentend stays in memory, up to
machineend with the colours read from the machine, up to shownend with the
picture the monitor shows; what lies past the last part a load keeps is the
loader, freed when the program stays resident.  Every relocation inside a
part, the start-up before them aside, must point below that part's end.  Every pattern of the resident part's list
must take at least one section: the link map (TIXELR.map beside the
program) shows each statement of the list with the sections it placed, and
a pattern that places none would keep a piece the resident part had once
needed, or was meant to keep, without anyone noticing that it no longer does.
Every pattern but the start-up's names the object it takes from, so that
what stays is read off the list by file.

usage: residentrefs.py TIXELR.elf
"""

import fnmatch
import os
import re
import subprocess
import sys


# The parts that stay resident, each with the symbol of its end: the part every load keeps, the colours
# read from the machine (-m), the picture the monitor shows (-v).  A load keeps a part and all before it.
PARTS = (".resident", ".machine", ".shown")
ENDS = ("residentend", "machineend", "shownend")
# Each part's places that refer to something, in a relocation section of its own.
RELOCATIONS = tuple(".rel" + part for part in PARTS)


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
symbols = {}
absolute = set()
for line in subprocess.run(["readelf", "-sW", elf], capture_output=True, text=True, check=True).stdout.splitlines():
    f = line.split()
    if len(f) >= 8 and f[0].endswith(":") and f[1] != "Value":
        symbols[f[7]] = int(f[1], 16)
        if f[6] == "ABS":
            absolute.add(f[7])
start = symbols["int09"]
ends = [symbols[e] for e in ENDS]

bad = []
section = None
for line in subprocess.run(["readelf", "-rW", elf], capture_output=True, text=True, check=True).stdout.splitlines():
    m = re.match(r"Relocation section '([^']+)'", line)
    if m:
        section = m.group(1)
        continue
    f = line.split()
    if section not in RELOCATIONS or len(f) < 5 or not re.fullmatch(r"[0-9a-f]{8}", f[0]):
        continue
    offset, name = int(f[0], 16), f[4]
    # A place in a part refers only to that part and those before it; the end of a part is no place past
    # it (the top of the resident stack, the sizes the loader keeps).
    for end in ends:
        if start <= offset < end:
            limit = end + 1 if name in ENDS or name == "residentstack" else end
            if name not in absolute and not symbols[name] < limit:
                bad.append(f"{offset:#06x} refers to {name} at {symbols[name]:#06x}")
            break

for pattern in listfaults(os.path.splitext(elf)[0] + ".map"):
    bad.append("tsr.ld's resident list: " + pattern)

# What stays, as MEM counts it with the PSP: 4.5 KiB at most for the captures of the planes and of a
# 256-colour screen, with their colours read from the machine too, and 6.5 KiB for the picture the
# monitor shows.
for part, end, most in zip(PARTS, ends, (4608, 4608, 6656)):
    paras = (end + 15) // 16
    print(f"resident to the end of {part}: {paras} paragraphs with the PSP")
    if paras > most // 16:
        bad.append(f"{paras} paragraphs stay resident to the end of {part}, more than {most} bytes")
if bad:
    print("\n  ".join(["past a part's end, too big, or a pattern idle or naming no object:"] + bad))
    sys.exit(1)
