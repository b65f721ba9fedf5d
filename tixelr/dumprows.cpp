/*
 * TIXELR's dump (-d): the screen copied as it stands into a file of the
 * layout dump/dump.h gives, to be drawn into any of the pictures later,
 * so that the program in the foreground waits for no drawing.  Resident
 * only when the load chose it, where the plain picture would lie.
 */
#include "bitmap/screen256.h"
#include "dump/dump.h"
#include "io/hardware.h"
#include "io/io.h"
#include "io/pc98.h"
#include "platform/dos/int21.h"
#include "platform/dos/ports.h"
#include "shown/textline.h"
#include "tixelr/resident.h"

using namespace tixel;

/* One screen line's buffer, which the capture takes a chunk at a time through. */
extern uint8_t work[];
enum { CHUNK = 8 * PLANELINE };

static uint8_t hdr[DUMPHDR];

/* n bytes, a chunk at a time, from seg:ofs: the text memory, or a plane of the page on display. */
static int16_t copyout(int16_t fd, uint16_t seg, uint16_t n)
{
    for (uint16_t ofs = 0; ofs < n; ofs += CHUNK) {
        const int16_t back = showpage(hdr[DUMPPAGE]);
        farget(seg, ofs, work, CHUNK);
        cpupage(back);
        if (rawwrite(fd, work, (uint16_t)(n - ofs < CHUNK ? n - ofs : CHUNK)) < 0)
            return -1;
    }
    return 0;
}

/*
 * The glyphs of the codes the text layer's rows may show, each read once
 * while the table of those seen has room: the rows from the text start
 * down a screen, and at 480 lines those of the second display area, from
 * the memory's start.  A cell counts when it is shown or holds a two-byte
 * code, whose halves a neighbour may draw.
 */
static int16_t glyphs(int16_t fd, int16_t lines, uint32_t &bytes)
{
    uint16_t *const seen = (uint16_t *)work, count = 0, written = 0;
    uint8_t *const entry = work + 512;
    __builtin_memset(seen, 0xFF, 512);
    for (int16_t r = 0; r < 26 + (lines > SCREENH ? 6 : 0); r++) {
        uint16_t at = (uint16_t)(r < 26 ? textstart + r * 2 * ROWCELLS : (r - 26) * 2 * ROWCELLS);
        for (int16_t c = 0; c < ROWCELLS; c++, at = (uint16_t)(at + 2)) {
            uint16_t w, h;
            uint8_t attr = 0;
            at &= 2 * TEXTCELLS - 2;
            farget(CODESEG, at, &w, 2);
            if (at < 2 * (TEXTCELLS - 16))
                farget(ATTRSEG, at, &attr, 1);
            if (!(w >> 8) && !(attr & ATTRSHOW))
                continue;
            for (h = (uint8_t)(w ^ w >> 8); seen[h] != 0xFFFF && seen[h] != w; h = (uint8_t)(h + 1))
                ;
            if (seen[h] == w)
                continue;
            if (count < 200) {
                seen[h] = w;
                count++;
            }
            const uint16_t n = w >> 8 ? 2 * DUMPHALF : DUMPHALF;
            __builtin_memcpy(entry, &w, 2);
            outbyte(CGHIGH, (uint8_t)(w >> 8));
            outbyte(CGLOW, (uint8_t)w);
            for (uint16_t i = 0; i < n; i++) {
                outbyte(CGLINE, (uint8_t)(i < DUMPHALF ? i | CGLEFT : i - DUMPHALF));
                entry[2 + i] = inbyte(CGDATA);
            }
            if (rawwrite(fd, entry, (uint16_t)(2 + n)) < 0)
                return -1;
            bytes += 2 + n;
            written++;
        }
    }
    put16(&hdr[DUMPGLYPHS], written);
    put32(&hdr[DUMPGLYPHBYTES], bytes);
    return 0;
}

int16_t dumprows(int16_t fd, int16_t lines)
{
    const bool fourth = !lines && fourthplane();
    uint32_t glyphbytes = 0, graph = lines ? (uint32_t)SCREENW * (uint16_t)lines : DUMPPLANES;

    __builtin_memset(hdr, 0, DUMPHDR);
    __builtin_memcpy(hdr, "TIXDMP", 6);
    hdr[DUMPVERSION] = DUMPFORMAT;
    hdr[DUMPFLAGS] =
        (uint8_t)((lines ? DUMP256 : 0) | (fourth ? DUMPFOURTH : 0) | (textshown ? DUMPTEXTON : 0));
    farget(0, TEXTMODE, &hdr[DUMPTEXTMODE], 1);
    farget(0, GRAPHMODE, &hdr[DUMPGRAPHMODE], 1);
    farget(0, LINEMODE, &hdr[DUMPLINEMODE], 1);
    hdr[DUMPPAGE] = shownpage();
    put16(&hdr[DUMPLINES], (uint16_t)(lines ? lines : SCREENH));
    put16(&hdr[DUMPSTART], textstart);
    put16(&hdr[DUMPPALBYTES], lines ? DUMPPAL256 : DUMPPAL16);
    put16(&hdr[DUMPTEXTBYTES], DUMPTEXT);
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
        if (fourth) {
            asm volatile("cli");
            const uint8_t index = work[0] = inbyte(PALINDEX);
            if (index < COLOURS) {
                for (int16_t i = 0; i < COLOURS * 3; i++) {
                    if (i % 3 == 0)
                        outbyte(PALINDEX, (uint8_t)(i / 3));
                    work[1 + i] = inbyte(ports[i % 3]);
                }
                outbyte(PALINDEX, index);
            }
            asm volatile("sti");
        }
        if (rawwrite(fd, work, DUMPPAL16) < 0)
            return -1;
    }

    if (copyout(fd, CODESEG, DUMPTEXT) < 0)
        return -1;
    if (lines) {
        const uint32_t page = page256(hdr[DUMPPAGE], lines);
        for (int16_t y = 0; y < lines; y++) {
            vramread(page + (uint32_t)SCREENW * (uint16_t)y, work, SCREENW);
            if (rawwrite(fd, work, SCREENW) < 0)
                return -1;
        }
    } else {
        /* Its own list of the windows: the core's lies in the plain picture, which this part replaces. */
        static const uint16_t segs[4] = {PLANE0SEG, PLANE1SEG, PLANE2SEG, PLANE3SEG};
        for (int16_t p = 0; p < 4; p++)
            if (copyout(fd, segs[p], DUMPPLANES / 4) < 0)
                return -1;
    }
    if (glyphs(fd, lines, glyphbytes) < 0)
        return -1;

    /* The sizes known only now, into the header on disk. */
    put32(&hdr[DUMPSIZE], DUMPHDR + (lines ? DUMPPAL256 : DUMPPAL16) + DUMPTEXT + graph + glyphbytes);
    if (dosseek(fd, 0, 0) < 0 || rawwrite(fd, hdr, DUMPHDR) < 0)
        return -1;
    return 0;
}
