#!/usr/bin/python3
"""TIXELR's resident part fits in 4 KiB and refers to nothing that DOS takes back.

Everything from the first handler up to residentend stays in memory; what
lies past residentend is the loader, freed when the program stays resident.
Every relocation inside the resident part, the start-up before it aside,
must point below residentend.

usage: residentrefs.py TIXELR.elf
"""

import re
import subprocess
import sys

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

paras = (end + 15) // 16
print(f"resident part {start:#06x}..{end:#06x}: {paras} paragraphs with the PSP")
if paras > 4096 // 16:
    bad.append(f"{paras} paragraphs stay resident, more than 4 KiB")
if bad:
    print("\n  ".join(["past residentend or too big:"] + bad))
    sys.exit(1)
