#!/usr/bin/env python3
"""TIXEL.COM under DOSBox against the host program, scenario by scenario.

Every scenario runs in a directory of its own on both sides, with the same
plane image on the screen and the same input files.  TIXEL.COM runs in one
DOSBox session, through SPAWN.COM, which keeps its standard output and error
and its exit code in files; the host program runs with the plane image as
TIXEL_VRAM, and with a hyphen for every option that DOS is given with a
slash, since a slash begins a path on Linux.  An option DOS does not know
prints the usage there and the walk goes on, where Linux refuses the run:
the host is given the words without it, and DOS's output must be a usage
line for each such word, then the host's.  Their output (CR LF folded), exit
code and every file left in the directory must be equal.  A few cases exist
on DOS alone and have their expected results written out.

usage: dostest.py HOST_TIXEL DOS_PROGRAM_DIR
"""

import collections
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import expected  # noqa: E402

DIR = None  # a directory in a scenario's files
Alone = collections.namedtuple("Alone", "out err rc")

# Palette files: entry k of "colours" holds the levels of colour k, red, green, blue.
COLOURS = bytes((k * 3 + c * 5) % 16 for k in range(16) for c in range(3))
PALETTES = {
    "colours.rgb": COLOURS,
    "short.rgb": COLOURS[:47],
    "long.rgb": COLOURS + b"\x00\x01",
    "bad.rgb": COLOURS[:20] + b"\x10" + COLOURS[21:],
}

# What the stand-in driver keeps: green, red, blue of each colour, 13 and 10 among them.
GRB = bytes((k * 7 + c * 3 + 1) % 16 for k in range(16) for c in range(3))
# The host's DOS memory with the driver in it: one last control block, owned, of four paragraphs, as the
# stand-in leaves it.
ARENA = b"Z\x01\x00\x04\x00" + bytes(11) + expected.SIGNATURE + bytes(6) + GRB

# (command tail as DOS hands it over, input files, how it is judged[, SPAWN.COM's options]):
#   "both"     TIXEL.COM equals the host program;
#   "resident" the same, after the stand-in driver is loaded and with the host given the same block;
#   "high"     as "resident", with the driver loaded high before (LH), in upper memory, and alone there:
#              DOS leaves upper memory out of the chain after LH, and TIXEL.COM must leave it so;
#   Alone(...) DOS alone: the expected standard output, standard error and exit code.
# SPAWN.COM's -m<paras> gives TIXEL.COM a block of that many paragraphs; {need} is the number
# TIXEL.COM's start-up code asks for (memparas in TIXEL.map), {below} one paragraph less.
SCENARIOS = [
    # The whole screen, and how the name is completed.
    (b" shot", {}, "both"),
    (b" pic.BMP", {}, "both"),
    (b" sub.d/shot", {"sub.d": DIR}, "both"),
    (b" shot", {"shot.bmp": b"an older file, longer or shorter"}, "both"),
    (b" one two", {}, "both"),
    # The longest tail DOS hands over, 127 bytes with no carriage return after them, to its last byte.
    (b" " * 123 + b"shot", {}, "both"),
    (b" ".join([b"a"] * 63 + [b"-"]), {}, "both"),
    (b" nodir/shot", {}, "both"),
    # Rectangles, in every option form.
    (b" -s0,0,319,199 shot", {}, "both"),
    (b" -s100,50,200,150 shot", {}, "both"),
    (b" /S700 shot", {}, "both"),
    (b" \xb0s13,7 shot", {}, "both"),
    (b' "-s 8,\t16, 300,  200" shot', {}, "both"),
    (b" -s64,0,10 -s,300,0,100 shot", {}, "both"),
    (b" shot -s632,399", {}, "both"),
    (b" -s-99999,-99999,99999,99999 shot", {}, "both"),
    # Usage.
    (b"", {}, "both"),
    (b" -s0,0,9,9 -p", {}, "both"),
    (b" -x", {}, "both"),
    (b" - / \xb0 shot", {}, "both"),
    # Palette files, good and bad.
    (b" -pcolours shot", PALETTES, "both"),
    (b" /Pcolours.rgb \xb0plong shot", PALETTES, "both"),
    (b" -p colours shot", PALETTES, "both"),
    (b" -p shot.bmp", PALETTES, "both"),
    (b" -pshort shot", PALETTES, "both"),
    (b" -pbad shot", PALETTES, "both"),
    (b" -pnopal shot", PALETTES, "both"),
    # Never the bitmap over the palette file just read, however it is spelt: a bare -p before a word of
    # its own makes that word both.
    (b" -p colours.rgb shot", PALETTES, "both"),
    (b" -pcolours C:COLOURS.RGB", PALETTES, Alone(b"", b"C:COLOURS.RGB: open: Input file, not overwritten\n", 3)),
    (b" -pcolours .\\Colours.Rgb", PALETTES, Alone(b"", b".\\Colours.Rgb: open: Input file, not overwritten\n", 3)),
    (b" -pcolours -_ -pbad shot", PALETTES, "both"),
    # The resident palette, not loaded yet, then loaded high, then loaded low as well.
    (b" -_ shot", PALETTES, "both"),
    (b" -_ shot", PALETTES, "high"),
    (b" -_x -pbad shot", PALETTES, "resident"),
    (b" -pcolours -_ shot", PALETTES, "resident"),
    # DOS alone: a name too long for DOS's buffers, a directory or a file DOSBox may not write, too little
    # memory.
    (b" " + b"n" * 118, {}, Alone(b"", b"n" * 118 + b": open: File name too long\n", 3)),
    (b" ro", {"ro.bmp": b"kept"}, Alone(b"", b"ro.bmp: open: Permission denied\n", 3)),
    (b" dir.bmp", {"dir.bmp": DIR}, Alone(b"", b"dir.bmp: open: Permission denied\n", 3)),
    (b" -pdir.rgb shot", {"dir.rgb": DIR}, Alone(b"", b"dir.rgb: open: Permission denied\n", 3)),
    (b" shot", {}, Alone(b"", b"Not enough core\n", 3), " -m600"),
    (b" shot", {}, Alone(b"", b"Not enough core\n", 3), " -m{below}"),
    # Exactly the memory asked for: data, BSS and stack all in use, nothing to spare.
    (b" shot", {}, "both", " -m{need}"),
    (b" -pcolours -s0,0,7,7 shot", PALETTES, "both", " -m{need}"),
]

READONLY = "ro.bmp"
READONLY_DIRS = {"ro.d"}  # directories that DOSBox may not write in, made by tsrtest.py

DOSBOX_CONF = """[sdl]
output=surface
[dosbox]
machine=vgaonly
[cpu]
cycles=max
[mixer]
nosound=true
[speaker]
pcspeaker=false
[dos]
ems=true
umb=true
"""

# PRESS.COM v: DOS's upper memory link, then every memory block, upper memory included: segment owner size.
LINK = re.compile(rb"link (\d+)\r?\n")
BLOCK = re.compile(rb"^([0-9A-F]{4}) ([0-9A-F]{4}) ([0-9A-F]{4})\r?$", re.M)


def umbreport(text):
    """From PRESS.COM v's output: the upper memory link, and whether a block of the stand-in driver
    (four paragraphs, its own owner) lies in upper memory; (None, False) when it did not run."""
    m = LINK.search(text or b"")
    high = any(int(seg, 16) >= 0xA000 and int(owner, 16) == int(seg, 16) + 1 and int(size, 16) == 4
               for seg, owner, size in BLOCK.findall(text or b""))
    return (m.group(1).decode() if m else None), high


def words(tail):
    """The argument words TIXEL.COM makes of a command tail: blanks and tabs part them, quotes group."""
    out, word, quoted, inword = [], b"", False, False
    for c in tail:
        c = bytes([c])
        if c in b" \t" and not quoted:
            if inword:
                out.append(word)
            word, inword = b"", False
            continue
        inword = True
        if c == b'"':
            quoted = not quoted
        else:
            word += c
    if inword:
        out.append(word)
    return out


def hostwords(tail):
    """The same words for the host program, whose options begin with - alone: on Linux a word that
    begins with a slash is a path, on DOS an option.  So /S700 is -S700 there.  The words are given
    without the options DOS does not know, which the host refuses: with the number left out."""
    kept = [b"-" + w[1:] if w.startswith(b"/") else w for w in words(tail)]
    unknown = [w for w in kept if w[:1] in (b"-", b"\xb0") and w[1:2] not in (b"p", b"P", b"s", b"S", b"_")]
    return [w for w in kept if w not in unknown], len(unknown)


def plant(root, files):
    os.makedirs(root)
    for name, data in files.items():
        path = os.path.join(root, name)
        if data is DIR:
            os.makedirs(path)
        else:
            with open(path, "wb") as f:
                f.write(data)


def tree(root):
    """Every file and directory under root, by its name in upper case, as DOS names them."""
    found = {}
    for dirpath, dirnames, filenames in os.walk(root):
        for d in dirnames:
            found[os.path.relpath(os.path.join(dirpath, d), root).upper()] = "<dir>"
        for f in filenames:
            with open(os.path.join(dirpath, f), "rb") as fh:
                found[os.path.relpath(os.path.join(dirpath, f), root).upper()] = fh.read()
    return found


def dosline(raw):
    """DOS output with its CR LF folded into the host's line feed; a bare line feed is a fault on DOS."""
    if raw.count(b"\n") != raw.count(b"\r\n"):
        return b"(a line feed without carriage return) " + raw
    return raw.replace(b"\r\n", b"\n")


def show(files):
    return {k: (v if isinstance(v, str) else "%d bytes" % len(v)) for k, v in sorted(files.items())}


def main():
    tixel, dosdir = os.path.abspath(sys.argv[1]), sys.argv[2]
    if shutil.which("dosbox") is None:
        print("dosbox is not installed (Debian's package dosbox)")
        return 1
    # Run as nobody (see canreadonly), DOSBox must reach the directory: /tmp lets everyone through.
    work = tempfile.mkdtemp(prefix="tixel-dos-", dir="/tmp" if os.geteuid() == 0 else None)
    try:
        scenarios = prepare(dosdir, work)
        log = dosbox(work)
        return judge(tixel, work, scenarios, log)
    finally:
        shutil.rmtree(work, ignore_errors=True)


def prepare(dosdir, work):
    """The DOS drive and the host's directories, and RUN.BAT; the scenarios that will run, by tag."""
    c, host, results = paths(work)
    os.makedirs(results)
    os.makedirs(host)
    for prog in ("TIXEL", "SPAWN", "PAINT", "PALDRV", "PRESS"):
        shutil.copy(os.path.join(dosdir, prog + ".COM"), c)

    prepare_picture(c)
    with open(os.path.join(c, "GRB.BIN"), "wb") as f:
        f.write(GRB)
    with open(os.path.join(work, "arena"), "wb") as f:
        f.write(ARENA)

    def spawnarg(tag, prog, tail):
        with open(os.path.join(results, tag + ".ARG"), "wb") as f:
            f.write(b"\\" + prog + b"\r\n" + tail)

    # Nothing may reach the console once the planes are painted: B800h is also the text screen.
    bat = ["@ECHO OFF", "\\SPAWN \\R\\PAINT"]
    spawnarg("PAINT", b"PAINT.COM", b" \\PIC.PLN")
    spawnarg("PALDRV", b"PALDRV.COM", b" \\GRB.BIN")
    spawnarg("PALHIGH", b"PALDRV.COM", b" \\GRB.BIN")
    spawnarg("LINK0", b"PRESS.COM", b" v")
    spawnarg("LINK1", b"PRESS.COM", b" v")
    need = expected.symbol(dosdir, "TIXEL", "memparas")
    print("TIXEL.COM asks for %d paragraphs" % need)
    scenarios = {}
    for i, (tail, files, how, *spawn) in enumerate(SCENARIOS):
        tag = "S%02d" % i
        if READONLY in files and not canreadonly():
            print("%s not run: as root, without setpriv, DOSBox may write any file" % tag)
            continue
        scenarios[tag] = (tail, files, how)
        plant(os.path.join(c, tag), files)
        plant(os.path.join(host, tag), files)
        if READONLY in files:
            os.chmod(os.path.join(c, tag, READONLY), 0o444)
        if how == "high" and "PALHIGH" not in scenarios:
            bat += ["\\SPAWN \\R\\LINK0", "LH \\SPAWN \\R\\PALHIGH"]
            scenarios["PALHIGH"] = None
        if how == "resident" and "PALDRV" not in scenarios:
            bat.append("\\SPAWN \\R\\PALDRV")
            scenarios["PALDRV"] = None
        spawnarg(tag, b"TIXEL.COM", tail)
        options = spawn[0].format(need=need, below=need - 1) if spawn else ""
        bat += ["CD \\" + tag, "\\SPAWN \\R\\" + tag + options, "CD \\"]
    if "PALHIGH" in scenarios:
        bat.append("\\SPAWN \\R\\LINK1")  # the link and the blocks after every run of TIXEL.COM
    bat.append("EXIT")
    with open(os.path.join(c, "RUN.BAT"), "w", newline="") as f:
        f.write("\r\n".join(bat) + "\r\n")
    return scenarios


def prepare_picture(c):
    """One picture for all: random bytes, so that a swapped plane, line, byte or bit cannot go unseen."""
    rnd = random.Random(9801)
    with open(os.path.join(c, "PIC.PLN"), "wb") as f:
        f.write(bytes(rnd.getrandbits(8) for _ in range(4 * 32768)))


def paths(work):
    c = os.path.join(work, "c")
    return c, os.path.join(work, "host"), os.path.join(c, "R")


def result(results, tag, ext):
    """What a step left in the results folder under its tag (.OUT, .ERR, .RC), or None: it did not run."""
    try:
        with open(os.path.join(results, tag + ext), "rb") as f:
            return f.read()
    except FileNotFoundError:
        return None


def canreadonly():
    """DOSBox running as root writes any file; as nobody it meets a file it may not write."""
    return os.geteuid() != 0 or shutil.which("setpriv") is not None


def dosbox(work):
    """Run RUN.BAT in one DOSBox session: its log."""
    c = paths(work)[0]
    conf = os.path.join(work, "dosbox.conf")
    with open(conf, "w") as f:
        f.write(DOSBOX_CONF)
    cmd = ["dosbox", "-conf", conf, "-c", "mount c " + c, "-c", "c:", "-c", "RUN.BAT"]
    if os.geteuid() == 0 and canreadonly():
        for dirpath, dirnames, filenames in os.walk(work):
            for d in dirnames + ["."]:
                path = os.path.normpath(os.path.join(dirpath, d))
                if os.path.basename(path).lower() not in READONLY_DIRS:
                    os.chmod(path, 0o777)
            for f in filenames:
                if f.lower() != READONLY:
                    os.chmod(os.path.join(dirpath, f), 0o666)
        cmd = ["setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"] + cmd
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy", HOME=work)
    try:
        p = subprocess.run(cmd, env=env, capture_output=True, timeout=120)
        return p.stdout + p.stderr
    except subprocess.TimeoutExpired as e:
        return (e.stdout or b"") + (e.stderr or b"") + b"\n(DOSBox timed out)"


def judge(tixel, work, scenarios, log):
    """Compare every scenario's results; print what differs and DOSBox's log: the exit status."""
    c, host, results = paths(work)

    def read(tag, ext):
        return result(results, tag, ext)

    failures = []
    for helper in ("PAINT", "PALDRV", "PALHIGH"):
        if (helper == "PAINT" or helper in scenarios) and read(helper, ".RC") != b"0\r\n":
            failures.append("%s failed: exit %r, %r" % (helper, read(helper, ".RC"), read(helper, ".ERR")))
    if "PALHIGH" in scenarios:
        before, after = umbreport(read("LINK0", ".OUT")), umbreport(read("LINK1", ".OUT"))
        if before[0] != "0" or after != ("0", True):
            failures.append("upper memory: link %r before the driver was loaded high, %r after; the driver %s"
                            % (before[0], after[0], "there" if after[1] else "not found there by PRESS.COM v"))

    for tag, scenario in scenarios.items():
        if scenario is None:
            continue
        tail, files, how = scenario
        rc = read(tag, ".RC")
        got = (dosline(read(tag, ".OUT") or b""), dosline(read(tag, ".ERR") or b""),
               int(rc) if rc and rc.strip().isdigit() else rc)
        gotfiles = tree(os.path.join(c, tag))
        if isinstance(how, Alone):
            want = (how.out, how.err, how.rc)
            wantfiles = {k.upper(): "<dir>" if v is DIR else v for k, v in files.items()}
        else:
            env = dict(os.environ, TIXEL_VRAM=os.path.join(c, "PIC.PLN"),
                       TIXEL_ARENA=os.path.join(work, "arena") if how in ("resident", "high") else "")
            hw, unknown = hostwords(tail)
            p = subprocess.run([tixel] + hw, cwd=os.path.join(host, tag), env=env,
                               capture_output=True, timeout=60)
            want = (expected.USAGE * unknown + p.stdout, p.stderr, p.returncode)
            wantfiles = tree(os.path.join(host, tag))
        if got != want or gotfiles != wantfiles:
            failures.append("%s, command tail %r:\n  DOS:  %r\n        %r\n  want: %r\n        %r"
                            % (tag, tail, got, show(gotfiles), want, show(wantfiles)))

    if failures:
        print("DOSBox log:\n" + log.decode("latin-1"))
        print("\n".join(failures))
        return 1
    print("%d scenarios: TIXEL.COM as expected" % sum(1 for s in scenarios.values() if s))
    return 0


if __name__ == "__main__":
    sys.exit(main())
