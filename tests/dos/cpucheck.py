#!/usr/bin/env python3
"""The code that runs before TIXEL.COM knows it has a 386 must be code an 8086 runs.

That is the start-up from its first instruction to the label cpuok, where only a 386 arrives, and the
refusal from refuse to its message, which an older processor reaches.  Disassembled as 8086 code, no
instruction there may be one the 8086 lacks: a two-byte opcode (0Fh), an operand or address size
prefix, FS or GS, PUSHA, POPA, BOUND, ARPL, PUSH or IMUL with an immediate, INS, OUTS, a shift by an
immediate count, ENTER or LEAVE.

usage: cpucheck.py OBJDUMP NM PROGRAM.elf
"""

import subprocess
import sys

PREFIXES = {0x26, 0x2E, 0x36, 0x3E, 0xF0, 0xF2, 0xF3}  # the 8086's own: segments, LOCK, REP
NEWER = {0x0F, 0xC0, 0xC1, 0xC8, 0xC9} | set(range(0x60, 0x70))


def symbols(nm, elf):
    out = subprocess.run([nm, elf], capture_output=True, text=True, check=True).stdout
    return {f[2]: int(f[0], 16) for f in (line.split() for line in out.splitlines()) if len(f) == 3}


def instructions(objdump, elf, start, stop):
    """(address, bytes, text) of each instruction from start up to stop."""
    out = subprocess.run([objdump, "-d", "-M", "i8086", "--start-address=%d" % start,
                          "--stop-address=%d" % stop, elf], capture_output=True, text=True, check=True).stdout
    found = []
    for line in out.splitlines():
        fields = line.split("\t")
        if len(fields) >= 3 and fields[0].strip().endswith(":"):
            found.append((fields[0].strip(), bytes.fromhex(fields[1].replace(" ", "")), fields[2].strip()))
    return found


def main():
    objdump, nm, elf = sys.argv[1:4]
    sym = symbols(nm, elf)
    bad = []
    count = 0
    for start, stop in (("_start", "cpuok"), ("refuse", "oldcpumsg")):
        if start not in sym or stop not in sym or sym[start] >= sym[stop]:
            print("no %s..%s in %s" % (start, stop, elf))
            return 1
        for addr, code, text in instructions(objdump, elf, sym[start], sym[stop]):
            count += 1
            rest = code
            while rest and rest[0] in PREFIXES:
                rest = rest[1:]
            if not rest or rest[0] in NEWER or "(bad)" in text:
                bad.append("%s %s  %s" % (addr, code.hex(" "), text))
    if bad or count < 10:
        print("not 8086 code, or too little of it (%d instructions):\n%s" % (count, "\n".join(bad)))
        return 1
    print("%d instructions before the processor check passes or at its refusal: all 8086 code" % count)
    return 0


if __name__ == "__main__":
    sys.exit(main())
