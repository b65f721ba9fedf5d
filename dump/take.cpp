/*
 * A dump taken: the screen copied as it stands into a file of the layout
 * dump/dump.h gives, to be drawn into any of the pictures later, so that
 * the program in the foreground waits for no drawing.  TIXELR links its
 * assembly twin, tixelr/dump.S, which does the same in the same calls and
 * writes; this is the reference it is held to.
 */
#include "bitmap/bitmap.h"
#include "bitmap/screen256.h"
#include "capture/capture.h"
#include "dump/dump.h"
#include "io/io.h"
#include "io/pc98.h"
#include "io/platform.h"
#include "shown/layout.h"

namespace tixel
{

namespace
{

uint8_t hdr[DUMPHDR];
/* A chunk of the screen on its way to the file: one screen line, as TIXELR's buffer holds. */
uint8_t work[DUMPCHUNK];

/* The table of the codes seen, and what the glyphs' part holds so far. */
struct glyphs {
    uint16_t seen[256];
    uint16_t filled, written;
    uint32_t bytes;
};

/*
 * The glyphs of the cells of a run: count of them from byte at of the text
 * memory on, a cell a word, going on at its start past its end.  A cell
 * counts when it is shown or holds a two-byte code, whose halves a
 * neighbour may draw; the attributes of the last 16 cells lie where the
 * memory switches are, and count as none.  A code is written once while
 * the table of those seen has room: an open table of 256 words, each code
 * first tried at its bytes' exclusive or, empty slots FFFFh.
 */
int16_t glyphrun(int16_t fd, uint16_t at, uint16_t count, glyphs &g)
{
    uint8_t entry[2 + 2 * DUMPHALF];

    for (; count > 0; count--, at = (uint16_t)(at + 2)) {
        uint16_t w = 0;
        uint8_t attr = 0;
        at &= 2 * TEXTCELLS - 2;
        (void)screenread(CODESEG, at, (uint8_t *)&w, 2);
        if (at < 2 * (TEXTCELLS - SWITCHCELLS))
            (void)screenread(ATTRSEG, at, &attr, 1);
        if (!(w >> 8) && !(attr & ATTRSHOW))
            continue;
        uint8_t h = (uint8_t)(w ^ w >> 8);
        while (g.seen[h] != w && g.seen[h] != 0xFFFF)
            h++;
        if (g.seen[h] == w)
            continue; /* FFFFh too, which the table cannot tell from an empty slot */
        if (g.filled < DUMPSEEN) {
            g.seen[h] = w;
            g.filled++;
        }
        const uint16_t n = w >> 8 ? 2 * DUMPHALF : DUMPHALF;
        put16(entry, w);
        for (uint16_t i = 0; i < n; i++)
            entry[2 + i] = glyphline(w, (uint8_t)(i < DUMPHALF ? i | CGLEFT : i - DUMPHALF));
        if (rawwrite(fd, entry, (uint16_t)(2 + n)) < 0)
            return -1;
        g.written++;
        g.bytes += 2 + n;
    }
    return 0;
}

} // namespace

int16_t dumpscreen(int16_t fd, int16_t lines, const textlayer &t)
{
    uint8_t flags = t.shown ? DUMPTEXTON : 0;

    if (lines)
        flags |= DUMP256;
    else if (fourthplane())
        flags |= DUMPFOURTH;
    __builtin_memset(hdr, 0, DUMPHDR);
    __builtin_memcpy(hdr, "TIXDMP", 6);
    hdr[DUMPVERSION] = DUMPFORMAT;
    hdr[DUMPFLAGS] = flags;
    (void)screenread(0, TEXTMODE, &hdr[DUMPTEXTMODE], 1);
    (void)screenread(0, GRAPHMODE, &hdr[DUMPGRAPHMODE], 1);
    (void)screenread(0, LINEMODE, &hdr[DUMPLINEMODE], 1);
    hdr[DUMPPAGE] = shownpage();
    put16(&hdr[DUMPLINES], (uint16_t)(lines ? lines : SCREENH));
    put16(&hdr[DUMPSTART], t.start);
    put16(&hdr[DUMPPALBYTES], lines ? DUMPPAL256 : DUMPPAL16);
    put16(&hdr[DUMPTEXTBYTES], DUMPTEXT);
    const uint32_t graph = lines ? (uint32_t)SCREENW * (uint16_t)lines : DUMPPLANES;
    put32(&hdr[DUMPGRAPHBYTES], graph);
    if (rawwrite(fd, hdr, DUMPHDR) < 0)
        return -1;

    /* The palette: the registers of either mode, the index put back as found. */
    if (lines) {
        for (int16_t half = 0; half < 2; half++) {
            vrampalette(work, half);
            if (rawwrite(fd, work, DUMPPAL256 / 2) < 0)
                return -1;
        }
    } else {
        static const uint8_t ports[3] = {PALBLUE, PALGREEN, PALRED};
        __builtin_memset(work, 0xFF, DUMPPAL16);
        /* In the 8-colour mode the index port is the digital palette's: not touched. */
        if (flags & DUMPFOURTH) {
            const uint8_t index = work[0] = portin(PALINDEX);
            if (index < COLOURS) {
                for (int16_t i = 0; i < COLOURS * 3; i++) {
                    if (i % 3 == 0)
                        portout(PALINDEX, (uint8_t)(i / 3));
                    work[1 + i] = portin(ports[i % 3]);
                }
                portout(PALINDEX, index);
            }
        }
        if (rawwrite(fd, work, DUMPPAL16) < 0)
            return -1;
    }

    /* The text memory, which no page register moves. */
    for (uint16_t ofs = 0; ofs < DUMPTEXT; ofs += DUMPTEXTCHUNK) {
        (void)screenread(CODESEG, ofs, work, DUMPTEXTCHUNK);
        if (rawwrite(fd, work, DUMPTEXTCHUNK) < 0)
            return -1;
    }

    /* The page on display, every chunk of it from that page. */
    if (lines) {
        uint32_t at = page256(hdr[DUMPPAGE], lines);
        for (int16_t y = 0; y < lines; y++, at += SCREENW) {
            vramread(at, work, SCREENW);
            if (rawwrite(fd, work, SCREENW) < 0)
                return -1;
        }
    } else {
        for (int16_t p = 0; p < 4; p++)
            for (uint16_t ofs = 0; ofs < DUMPPLANES / 4; ofs += DUMPCHUNK) {
                const int16_t back = showpage(hdr[DUMPPAGE]);
                for (uint16_t k = 0; k < DUMPCHUNK; k += PLANELINE)
                    planeread(planeseg[p], (uint16_t)(ofs + k), work + k);
                cpupage(back);
                if (rawwrite(fd, work, DUMPCHUNK) < 0)
                    return -1;
            }
    }

    /* The glyphs: the rows from the text start down a screen, and at 480 lines those of the second area. */
    glyphs g;
    __builtin_memset(g.seen, 0xFF, sizeof g.seen);
    g.filled = g.written = 0;
    g.bytes = 0;
    if (glyphrun(fd, t.start, DUMPROWS * ROWCELLS, g) < 0)
        return -1;
    if (lines > SCREENH && glyphrun(fd, 0, DUMPAREA2 * ROWCELLS, g) < 0)
        return -1;

    /* The sizes known only now, into the header on disk. */
    put16(&hdr[DUMPGLYPHS], g.written);
    put32(&hdr[DUMPGLYPHBYTES], g.bytes);
    put32(&hdr[DUMPSIZE], DUMPHDR + (lines ? DUMPPAL256 : DUMPPAL16) + DUMPTEXT + graph + g.bytes);
    if (dseek(fd, 0, seekfrom::start) < 0 || rawwrite(fd, hdr, DUMPHDR) < 0)
        return -1;
    return 0;
}

} // namespace tixel
