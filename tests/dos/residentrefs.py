#!/usr/bin/python3
"""TIXELR's resident part fits in 4 KiB, refers to nothing that DOS takes back, and its list in
tsr.ld names exactly what it keeps.

Everything from the first handler up to residentend stays in memory; what
lies past residentend is the loader, freed when the program stays resident.
Every relocation inside the resident part, the start-up before it aside,
must point below residentend.  Every pattern of the resident part's list
must take at least one section: the link map (TIXELR.map beside the
program) shows each statement of the list with the sections it placed, and
a pattern that places none would keep a piece the resident part had once
needed, or was meant to keep, without anyone noticing that it no longer does.

usage: residentrefs.py TIXELR.elf
"""

import fnmatch
import os
import re
import subprocess
import sys


def idlepatterns(mapfile):
    """The patterns of the .resident statements in the link map that placed no section."""
    idle, statement, placed, inside = [], None, [], False

    def close():
        if statement is None:
            return
        files, sections = statement
        for pattern in sections:
            if not any(fnmatch.fnmatchcase(f, files) and fnmatch.fnmatchcase(n, pattern)
                       for n, f in placed):
                idle.append("%s(%s)" % (files, pattern))

    with open(mapfile) as f:
        lines = f.read().splitlines()
    for i, line in enumerate(lines):
        if line.startswith(".resident"):
            inside = True
            continue
        if not inside:
            continue
        if line and not line[0].isspace():
            break  # the next output section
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
start, end = symbols["int09"], symbols["residentend"]

bad = []
section = None
for line in subprocess.run(["readelf", "-rW", elf], capture_output=True, text=True, check=True).stdout.splitlines():
    m = re.match(r"Relocation section '([^']+)'", line)
    if m:
        section = m.group(1)
        continue
    f = line.split()
    if section != ".rel.resident" or len(f) < 5 or not re.fullmatch(r"[0-9a-f]{8}", f[0]):
        continue
    offset, name = int(f[0], 16), f[4]
    # The top of the resident stack is its end: pushes go below it.
    limit = end + 1 if name in ("residentstack", "residentend") else end
    if start <= offset < end and name not in absolute and not symbols[name] < limit:
        bad.append(f"{offset:#06x} refers to {name} at {symbols[name]:#06x}")

for pattern in idlepatterns(os.path.splitext(elf)[0] + ".map"):
    bad.append("tsr.ld's resident list: %s takes nothing" % pattern)

paras = (end + 15) // 16
print(f"resident part {start:#06x}..{end:#06x}: {paras} paragraphs with the PSP")
if paras > 4096 // 16:
    bad.append(f"{paras} paragraphs stay resident, more than 4 KiB")
if bad:
    print("\n  ".join(["past residentend, too big, or a pattern idle:"] + bad))
    sys.exit(1)
