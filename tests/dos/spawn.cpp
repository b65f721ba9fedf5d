/*
 * SPAWN.COM base [-m<paras>]: run a program with its standard output
 * and error in files, and keep its exit code, which DOSBox's shell cannot do.
 *
 * base.ARG holds the program's path, a carriage return and line feed, and
 * then its command tail as it is to reach the program, byte for byte.  The
 * program's handles 1 and 2 go to base.OUT and base.ERR; base.RC gets its
 * exit code in decimal, or a line saying why it could not be run.
 *
 * -m<paras> takes memory away first until the largest free block holds
 * that many paragraphs: the program's block, from its PSP to the segment at
 * PSP:02h, is then paras paragraphs long.
 *
 * Nothing goes to the console: the painted planes include the text screen.
 */
#include "platform/dos/args.h"
#include "platform/dos/decimal.h"
#include "tests/dos/int21test.h"

constexpr uint16_t TAILMAX = 127;

static char path[128], name[128];
static uint8_t arg[128 + 2 + TAILMAX + 1];
/* Length, text, carriage return; DOS copies 128 bytes, so a 127-byte text reaches the program without it. */
static uint8_t tail[1 + TAILMAX + 1];
static uint8_t fcb1[16], fcb2[16];
static const char *base;

/* name = base followed by ext. */
static const char *named(const char *ext)
{
    char *d = name;

    for (const char *s = base; *s && d < name + 100; s++)
        *d++ = *s;
    while ((*d++ = *ext++) != 0)
        ;
    return name;
}

static uint16_t number(const char *s)
{
    uint16_t v = 0;

    while (*s >= '0' && *s <= '9')
        v = (uint16_t)(v * 10 + (*s++ - '0'));
    return v;
}

/* base.RC: the text, with the DOS code after it when code is not negative. */
static int16_t result(const char *text, int32_t code)
{
    char line[40], *d = line;
    int32_t fd = doscreate(named(".RC"));

    while (*text)
        *d++ = *text++;
    if (code >= 0)
        d = decimal(d, (uint16_t)code);
    *d++ = '\r';
    *d++ = '\n';
    if (fd >= 0) {
        (void)doswrite((int16_t)fd, line, (uint16_t)(d - line));
        (void)dosclose((int16_t)fd);
    }
    return 0;
}

/* Read base.ARG into path and tail: 0, or -1 when it is missing or not in its form. */
static int16_t readarg(void)
{
    int32_t fd = dosopen(named(".ARG"), 0), n;
    int16_t i = 0, t = 0;

    if (fd < 0)
        return -1;
    n = dosread((int16_t)fd, arg, sizeof arg);
    (void)dosclose((int16_t)fd);
    if (n < 0)
        return -1;
    for (; i < n && arg[i] != '\r'; i++)
        if (i < (int16_t)sizeof path - 1)
            path[i] = (char)arg[i];
    if (i + 1 >= n || arg[i + 1] != '\n')
        return -1;
    for (i += 2; i < n && t < TAILMAX; i++)
        tail[1 + t++] = arg[i];
    tail[0] = (uint8_t)t;
    tail[1 + t] = '\r';
    return 0;
}

/*
 * Leave exactly paras paragraphs in the largest free block, which DOS
 * gives whole to a .COM program; the rest is held until we exit.
 *
 * DOS first copies our environment for the program into the lowest free
 * block it fits in: a hole kept for it below, held apart from the
 * program's block, stops it from taking an unknown few paragraphs out of
 * that block.  And DOS may set the program's stack at FFFEh and put its
 * return address there even in a small block: the program's block is left
 * at the bottom, so that those bytes land in memory we hold, not past the
 * top of memory on the screen.
 *
 * The largest block is carved from the bottom up, each piece taken whole
 * and then cut down, so that no piece lands in some other free block:
 * the hole, one paragraph that keeps it apart, the program's block, and
 * the rest, taken from the top.
 */
static void hog(uint16_t paras)
{
    constexpr uint16_t HOLE = 64; /* paragraphs: 1 KiB, more than our environment and the program's path */
    uint16_t largest, free, spare;
    int32_t hole, apart;

    (void)dosalloc(0xFFFF, largest);
    if (paras <= HOLE || largest < HOLE + 3 + paras + 2)
        return;
    free = (uint16_t)(largest - HOLE - 3); /* less the hole, the paragraph apart and their control blocks */
    hole = dosalloc(largest, spare);
    if (hole < 0 || dosresize((uint16_t)hole, HOLE) < 0)
        return;
    apart = dosalloc((uint16_t)(largest - HOLE - 1), spare);
    if (apart < 0 || dosresize((uint16_t)apart, 1) < 0)
        return;
    (void)dosstrategy(2);                                /* last fit: the rest is taken from the top */
    (void)dosalloc((uint16_t)(free - paras - 1), spare); /* paras left below it, past its control block */
    (void)dosstrategy(0);
    (void)dosfree((uint16_t)hole);
}

/* The handle of a new file for the program's output, made handle fd. */
static int16_t redirect(const char *ext, int16_t fd)
{
    int32_t f = doscreate(named(ext));

    if (f < 0 || dosdup2((int16_t)f, fd) < 0)
        return -1;
    (void)dosclose((int16_t)f);
    return 0;
}

extern "C" int16_t dosmain(void)
{
    static char *argv[ARGVMAX], words[WORDSMAX];
    int16_t argc = cmdwords(argv, words);
    uint16_t cs;
    execblock block;
    int32_t r;

    if (argc < 2)
        return 1;
    base = argv[1];
    if (readarg() < 0)
        return result("spawn: base.ARG unreadable", -1);
    if (redirect(".OUT", 1) < 0 || redirect(".ERR", 2) < 0)
        return result("spawn: cannot create output", -1);

    /* DOS gave us all of memory; give back what we do not need, so that the program can be loaded. */
    cs = ourseg();
    if (dosresize(cs, (uint16_t)(uintptr_t)memparas) < 0)
        return result("spawn: cannot shrink", -1);
    for (int16_t i = 2; i < argc; i++)
        if (argv[i][0] == '-' && argv[i][1] == 'm')
            hog(number(argv[i] + 2));

    block.env = 0;
    block.tailofs = (uint16_t)(uintptr_t)tail;
    block.fcb1ofs = (uint16_t)(uintptr_t)fcb1;
    block.fcb2ofs = (uint16_t)(uintptr_t)fcb2;
    block.tailseg = block.fcb1seg = block.fcb2seg = cs;
    r = dosexec(path, &block);
    if (r < 0)
        return result("exec failed: ", -r);
    return result("", dosretcode() & 0xFF);
}
