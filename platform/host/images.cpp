/*
 * The PC-98's screen and DOS's memory on Linux: image files that the
 * environment names, read only when the run first asks for them, so that a
 * variable left over from an earlier dump costs a run nothing that does not
 * need it.
 *
 *   TIXEL_VRAM   the four plane windows one after another, whole (131,072
 *                bytes) or cut to the screen's 32,000 bytes each (128,000);
 *                or a whole real-mode memory image.  Unset: the test picture.
 *   TIXEL_ARENA  DOS memory: an image that begins where the chain of memory
 *                blocks does, or a whole real-mode memory image, in which
 *                the chain is searched for.  Unset: no DOS at all.
 *   TIXEL_MCB    the segment of the first memory block in TIXEL_ARENA, in
 *                hexadecimal, for a memory image whose chain the search misses.
 *   TIXEL_FONT   the glyphs of the text layer, for --visible: a font file as
 *                emulators take one.  Unset: no picture with text can be made.
 *
 * A whole real-mode memory image is what an emulator's debugger dumps from
 * 0000:0000 to FFFF:000F: 1,048,576 bytes, the file offset of every byte
 * its linear address.  One such image can serve both variables.
 * Set but empty counts as unset, as a shell's VAR= leaves it.
 */
#include <errno.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include "bitmap/screen256.h"
#include "dump/dump.h"
#include "io/io.h"
#include "io/pc98.h"
#include "io/platform.h"
#include "platform/fontfile.h"
#include "platform/host/host.h"

namespace tixel
{

constexpr size_t MEMSIZE = 0x100000;                /* bytes of a whole real-mode memory image */
constexpr int32_t PARAS = MEMSIZE / 16;             /* its paragraphs */
constexpr size_t ARENAMAX = 0x10000 * 16 + 0x10000; /* as far as a segment and offset reach */
constexpr int32_t CONVTOP = 0xA000;                 /* the top of conventional memory, as a segment */
constexpr int32_t UMBLINK = CONVTOP - 1;            /* where DOS links upper memory into the chain */

uint8_t vram[4][PLANEWIN];

/* Where the planes of A800h, B000h, B800h and E000h lie in a whole memory image. */
constexpr uint32_t planeat[4] = {PLANE0SEG * 16u, PLANE1SEG * 16u, PLANE2SEG * 16u, PLANE3SEG * 16u};

/* DOS memory: byte 16k + i is segment k, offset i.  Empty: no DOS at all. */
static uint8_t *arena;
static size_t arenasize;
static uint16_t firstmcb;

static const char *variable(const char *name)
{
    const char *v = getenv(name);

    return v && *v ? v : nullptr;
}

/*
 * Read up to max bytes of the file named into buf: its length, or -1 after
 * the report.  One byte more than max is asked for, so that a longer file shows.
 */
static ssize_t loadfile(const char *name, uint8_t *buf, size_t max)
{
    int fd = openname(name, "", dopen);
    size_t got = 0;

    if (fd < 0)
        return -1;
    while (got <= max) {
        ssize_t r = read(fd, buf + got, max + 1 - got);
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0) {
            /* The name opened, so it leaves room for the ": open" of a report, and ": read" is as long. */
            static char prefix[NAMEBUF];
            size_t n = strlen(name);

            memcpy(prefix, name, n);
            memcpy(prefix + n, ": read", sizeof ": read");
            syserr = BADHANDLE; /* as dread has it: any failed read */
            report(prefix);
            close(fd);
            return -1;
        }
        if (r == 0)
            break;
        got += (size_t)r;
    }
    close(fd);
    return (ssize_t)got;
}

/* The screen's image as read; a whole memory image also holds the text layer and the BIOS's work area. */
static uint8_t img[MEMSIZE + 1];
static bool wholememory;

int16_t screenready()
{
    const char *name = variable("TIXEL_VRAM");
    ssize_t n;

    if (!name) {
        testpicture();
        return 0;
    }
    n = loadfile(name, img, MEMSIZE);
    if (n < 0)
        return -1;
    size_t size = (size_t)n;
    if (size != 4 * PLANEWIN && size != 4 * PLANEUSED && size != MEMSIZE) {
        report(name, "not a plane or memory image: it must hold 131072, 128000 or 1048576 bytes");
        return -1;
    }
    wholememory = size == MEMSIZE;
    /* Only the screen's bytes of each window come from a short or a memory image; the rest stays 0. */
    for (int p = 0; p < 4; p++)
        memcpy(vram[p], size == MEMSIZE ? img + planeat[p] : img + p * (size / 4),
               size == 4 * PLANEWIN ? PLANEWIN : PLANEUSED);
    return 0;
}

/*
 * The first memory control block of a whole memory image, found the way
 * DOS's chain is laid out.  Every block is of type M (more follow) or Z
 * (the last), and the next block lies right behind its data, so the chain
 * covers memory without a gap from its first block to a Z block; it starts
 * in conventional memory, and every block that begins below 9FFFh ends at
 * or below A000h.  Only the block at 9FFFh, where DOS links upper memory in,
 * may carry it on beyond, to its Z up there.  DOS's own block, the command
 * interpreter's and its environment's make three blocks at the least.
 *
 * The first block is the lowest paragraph below A000h from which such a
 * chain of three blocks or more runs, every block inside the image.  Random
 * bytes practically never make one: each block needs its type byte and a
 * size that lands exactly on the next.  A paragraph that merely leads into
 * DOS's chain from below would do no harm: the walk still meets every block.
 * -1 when no paragraph starts such a chain.
 */
static int32_t findchain(const uint8_t *mem)
{
    /* The blocks of the chain from each paragraph, counted up to 3; from the top down, so the next is known.
     */
    static uint8_t blocks[PARAS];

    for (int32_t m = PARAS - 1; m >= 0; m--) {
        const uint8_t *b = mem + 16 * m;
        int32_t next = m + 1 + (b[3] | b[4] << 8);

        blocks[m] = 0;
        if (next > PARAS || (m < UMBLINK && next > CONVTOP))
            continue;
        if (b[0] == 'Z')
            blocks[m] = 1;
        else if (b[0] == 'M' && next < PARAS && blocks[next])
            blocks[m] = (uint8_t)(blocks[next] < 3 ? blocks[next] + 1 : 3);
    }
    for (int32_t m = 0; m < CONVTOP; m++)
        if (blocks[m] == 3)
            return m;
    return -1;
}

static int hexdigit(char c)
{
    return c >= '0' && c <= '9'   ? c - '0'
           : c >= 'a' && c <= 'f' ? c - 'a' + 10
           : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                  : -1;
}

/* A segment in hexadecimal as a debugger shows it (0A3C), or with 0x in front or h behind: 0 to FFFFh, or -1.
 */
static int32_t hexsegment(const char *s)
{
    int32_t v = 0;
    int digits = 0;

    if (s[0] == '0' && (s[1] == 'x' || s[1] == 'X'))
        s += 2;
    for (; hexdigit(*s) >= 0; s++, digits++)
        v = v * 16 + hexdigit(*s);
    if ((*s == 'h' || *s == 'H') && s[1] == 0)
        s++;
    return *s == 0 && digits >= 1 && digits <= 4 ? v : -1;
}

int16_t memoryready()
{
    static uint8_t img[ARENAMAX + 1];
    const char *name = variable("TIXEL_ARENA"), *mcb = variable("TIXEL_MCB");
    ssize_t n;
    int32_t first = 0;

    if (!name)
        return 0; /* no DOS memory: the walk finds no block */
    n = loadfile(name, img, ARENAMAX);
    if (n < 0)
        return -1;
    if (mcb) {
        first = hexsegment(mcb);
        if (first < 0) {
            report("TIXEL_MCB", "not a segment: it must be a hexadecimal number from 0 to FFFF");
            return -1;
        }
    } else if ((size_t)n == MEMSIZE) {
        first = findchain(img);
        if (first < 0) {
            report(name, "no chain of DOS memory blocks below A000h: TIXEL_MCB can name its first block");
            return -1;
        }
    }
    arena = img;
    arenasize = (size_t)n > (size_t)ARENAMAX ? (size_t)ARENAMAX : (size_t)n;
    firstmcb = (uint16_t)first;
    return 0;
}

static uint8_t font[FONTSIZE + 1];

/*
 * A dump drawn: the screen as TIXELR copied it, served from here as the
 * hardware would serve it; its glyphs, one each code word, the first of
 * a word given twice; the 256-colour mode's VRAM, the page at its place,
 * its palette, and the readback of the mode's index last written.
 */
static bool dumped;
static dumpinfo dump;
static int32_t glyphof[0x10000];
static uint8_t dumpfile[DUMPHDR + DUMPPAL256 + DUMPTEXT + SCREENW * TALLESTH + 0x10000 * (2 + 2 * DUMPHALF)];
static uint8_t vram256[2 * VRAMPAGE], palette256[DUMPPAL256], modeindex;

int16_t dumpready(const char *name, dumpinfo &info)
{
    const ssize_t n = loadfile(name, dumpfile, sizeof dumpfile - 1);
    const char *wrong;

    if (n < 0)
        return -1;
    wrong = dumpcheck(dumpfile, (uint32_t)n, dump);
    if (!wrong) {
        uint32_t at = dump.glyphat, left = dump.glyphbytes;
        uint16_t count = 0;
        memset(glyphof, 0xFF, sizeof glyphof);
        for (uint16_t e; left && (e = glyphentry(dumpfile + at, left)) != 0; at += e, left -= e, count++) {
            const uint16_t code = (uint16_t)(dumpfile[at] | dumpfile[at + 1] << 8);
            if (glyphof[code] < 0)
                glyphof[code] = (int32_t)at + 2;
        }
        if (left || count != dump.glyphs)
            wrong = "a dump whose glyphs do not make up their part";
    }
    if (wrong) {
        report(name, wrong);
        return -1;
    }
    memcpy(dump.regs, dumpfile + dump.palat, DUMPPAL16);
    /* The memory the pictures read: the text layer, the BIOS's modes, the 256-colour registers' byte. */
    memset(img, 0, MEMSIZE);
    wholememory = dumped = true;
    memcpy(img + CODESEG * 16, dumpfile + dump.textat, DUMPTEXT);
    img[TEXTMODE] = dump.textmode;
    img[GRAPHMODE] = dump.graphmode;
    img[LINEMODE] = dump.linemode;
    img[REGSEG * 16 + REGTEST] = dump.flags & DUMP256 ? 0x00 : 0xFF;
    if (dump.flags & DUMP256) {
        memset(vram256, 0, sizeof vram256);
        memcpy(vram256 + page256(dump.page, dump.lines), dumpfile + dump.graphat,
               (size_t)SCREENW * (size_t)dump.lines);
        memcpy(palette256, dumpfile + dump.palat, DUMPPAL256);
    } else {
        /* A missing fourth plane reads as bit 3 clear in every pixel, as TIXELR takes it. */
        for (int p = 0; p < 4; p++)
            if (p < 3 || dump.flags & DUMPFOURTH)
                memcpy(vram[p], dumpfile + dump.graphat + p * PLANEUSED, PLANEUSED);
            else
                memset(vram[p], 0, PLANEWIN);
    }
    info = dump;
    return 0;
}

int16_t textready()
{
    if (dumped)
        return 0; /* a dump brings its own glyphs */
    const char *screen = variable("TIXEL_VRAM"), *name = variable("TIXEL_FONT");
    ssize_t n;

    /* The text layer and the BIOS's modes are in a whole memory image alone: without them there is no such
     * picture. */
    if (!screen) {
        report("TIXEL_VRAM",
               "not set: --visible needs a whole memory image, 1048576 bytes, not the test picture");
        return -1;
    }
    if (!wholememory) {
        report(screen, "a plane image: --visible needs a whole memory image, 1048576 bytes");
        return -1;
    }

    if (!name) {
        report("TIXEL_FONT", "not set: --visible draws the text with the glyphs of a font file it names");
        return -1;
    }
    n = loadfile(name, font, FONTSIZE);
    if (n < 0)
        return -1;
    if (n != FONTSIZE) {
        report(name, "not a font file: it must hold 288768 bytes");
        return -1;
    }
    return 0;
}

uint8_t glyphline(uint16_t code, uint8_t line)
{
    if (dumped) {
        /* Lines 0 to 15 of the left half (CGLEFT), then of the right half of a two-byte code. */
        const int32_t at = glyphof[code];
        const int16_t i = (int16_t)((line & ~CGLEFT) + (line & CGLEFT || !(code >> 8) ? 0 : DUMPHALF));
        return at < 0 || (line & ~CGLEFT) >= DUMPHALF ? 0 : dumpfile[at + i];
    }
    int32_t at = fontofs(code, line);

    return at < 0 ? 0 : font[at];
}

/* In the 8-colour mode E000h reads FFh throughout: a dump of such a screen has no fourth plane. */
bool fourthplane()
{
    if (dumped)
        return dump.flags & DUMPFOURTH;
    for (size_t i = 0; i < PLANEUSED; i++)
        if (vram[3][i] != 0xFF)
            return true;
    return false;
}

void portout(uint16_t port, uint8_t value)
{
    /* An image has no graphics controller: the planes read the same in any mode. */
    if (port == MODEREAD)
        modeindex = value;
}

void planeread(uint16_t seg, uint16_t ofs, uint8_t *dst)
{
    int p = seg == PLANE0SEG ? 0 : seg == PLANE1SEG ? 1 : seg == PLANE2SEG ? 2 : 3;

    memcpy(dst, &vram[p][ofs], 80);
}

int16_t screenread(uint16_t seg, uint16_t ofs, uint8_t *dst, uint16_t n)
{
    size_t at = (size_t)seg * 16 + ofs;

    if (!wholememory || at + n > MEMSIZE)
        return -1; /* a plane image or the test picture: no text layer, no BIOS */
    memcpy(dst, img + at, n);
    return 0;
}

/*
 * An image has no ports: every read gives FFh, so no image is taken for a
 * 256-colour screen, whose VRAM a memory image does not hold.  A dump
 * answers what the pictures ask: the page on display, and the 256-colour
 * mode's readbacks of its lines.
 */
uint8_t portin(uint16_t port)
{
    if (!dumped)
        return 0xFF;
    const bool bytes = dump.flags & DUMP256, tall = dump.lines == TALLESTH;
    switch (port) {
    case SHOWNPAGE:
        return dump.page;
    case MODEREAD:
        return (uint8_t)(bytes && (modeindex == READ256 || (modeindex == READ480 && tall)));
    case SCANRATE:
        return (uint8_t)tall;
    default:
        return 0xFF;
    }
}

void vramread(uint32_t at, uint8_t *dst, uint16_t n)
{
    if (!dumped || at + n > sizeof vram256) {
        memset(dst, 0, n);
        return;
    }
    memcpy(dst, vram256 + at, n);
}

void vrampalette(uint8_t *entries, int16_t half)
{
    if (!dumped) {
        memset(entries, 0, 128 * 4);
        return;
    }
    memcpy(entries, palette256 + half * 128 * 4, 128 * 4);
}

uint16_t mcbfirst()
{
    return firstmcb;
}

int16_t farread(uint16_t seg, uint16_t ofs, uint8_t *dst, uint16_t n)
{
    size_t at = (size_t)seg * 16 + ofs;

    if (at > arenasize || n > arenasize - at)
        return -1;
    memcpy(dst, arena + at, n);
    return 0;
}

} // namespace tixel
