/*
 * The screen as a dump serves it: which of the dump's bytes each read of
 * the hardware gets, and what the hardware would answer beside them.  The
 * platform gives the bytes (dumpbytes, dumptext, dumpglyph), so that the
 * host, which reads the whole dump at once, and DOS, which reads it as
 * asked, draw it alike.
 */
#include "bitmap/screen256.h"
#include "dump/dump.h"
#include "io/pc98.h"

namespace tixel
{

constexpr uint16_t PLANEBYTES = DUMPPLANES / 4; /* a plane of the dump: 400 lines of 80 bytes */
constexpr uint32_t MEMTOP = 0x100000;           /* what real mode reaches */

const char *walkglyphs(const dumpinfo &info, void (*found)(uint16_t code, uint32_t at))
{
    uint32_t at = info.glyphat, left = info.glyphbytes, count = 0;
    uint8_t word[2];

    for (uint16_t e; left; at += e, left -= e, count++) {
        dumpbytes(at, word, 2);
        if ((e = glyphentry(word, left)) == 0)
            break;
        found((uint16_t)(word[0] | word[1] << 8), at + 2);
    }
    return left || count != info.glyphs ? "a dump whose glyphs do not make up their part" : nullptr;
}

/* The part of [at, at + n) that lies in [from, from + len): its first byte, and how many (0: none). */
static uint32_t overlap(uint32_t at, uint32_t n, uint32_t from, uint32_t len, uint32_t &count)
{
    const uint32_t start = at > from ? at : from, end = at + n < from + len ? at + n : from + len;

    count = end > start ? end - start : 0;
    return start;
}

void dumpplane(const dumpinfo &info, uint16_t seg, uint16_t ofs, uint8_t *dst)
{
    const int16_t p = seg == PLANE0SEG ? 0 : seg == PLANE1SEG ? 1 : seg == PLANE2SEG ? 2 : 3;
    uint32_t n;

    __builtin_memset(dst, 0, PLANELINE);
    /* A missing fourth plane reads as bit 3 clear in every pixel, as TIXELR takes it; past the screen, 0. */
    if (p == 3 && !(info.flags & DUMPFOURTH))
        return;
    const uint32_t from = overlap(ofs, PLANELINE, 0, PLANEBYTES, n);
    if (n)
        dumpbytes(info.graphat + (uint32_t)p * PLANEBYTES + from, dst + (from - ofs), (uint16_t)n);
}

void dumpvram(const dumpinfo &info, uint32_t at, uint8_t *dst, uint16_t n)
{
    /* The page on display lies where it was; the rest of the VRAM, and all of it on a screen of planes, 0. */
    const uint32_t page = page256(info.page, info.lines);
    uint32_t count;
    const uint32_t from =
        overlap(at, n, page, info.flags & DUMP256 ? (uint32_t)SCREENW * (uint16_t)info.lines : 0, count);

    __builtin_memset(dst, 0, n);
    if (count)
        dumpbytes(info.graphat + (from - page), dst + (from - at), (uint16_t)count);
}

void dumppalette(const dumpinfo &info, uint8_t *entries, int16_t half)
{
    __builtin_memset(entries, 0, DUMPPAL256 / 2);
    if (info.flags & DUMP256)
        dumpbytes(info.palat + (uint16_t)half * (DUMPPAL256 / 2), entries, DUMPPAL256 / 2);
}

int16_t dumpmemory(const dumpinfo &info, uint16_t seg, uint16_t ofs, uint8_t *dst, uint16_t n)
{
    const uint32_t at = (uint32_t)seg * 16 + ofs, text = (uint32_t)CODESEG * 16;
    uint32_t count;

    if (at + n > MEMTOP)
        return -1;
    for (uint16_t i = 0; i < n; i++) {
        const uint32_t a = at + i;
        dst[i] = a == TEXTMODE                          ? info.textmode
                 : a == GRAPHMODE                       ? info.graphmode
                 : a == LINEMODE                        ? info.linemode
                 : a == (uint32_t)REGSEG * 16 + REGTEST ? (uint8_t)(info.flags & DUMP256 ? 0x00 : 0xFF)
                                                        : 0;
    }
    const uint32_t from = overlap(at, n, text, DUMPTEXT, count);
    if (count)
        dumptext((uint16_t)(from - text), dst + (from - at), (uint16_t)count);
    return 0;
}

uint8_t dumpport(const dumpinfo &info, uint16_t port, uint8_t index)
{
    const bool bytes = info.flags & DUMP256, tall = info.lines == TALLESTH;

    switch (port) {
    case SHOWNPAGE:
        return info.page;
    case MODEREAD:
        return (uint8_t)(bytes && (index == READ256 || (index == READ480 && tall)));
    case SCANRATE:
        return (uint8_t)tall;
    default:
        return 0xFF;
    }
}

uint8_t dumpglyphline(uint16_t code, uint8_t line)
{
    /* Lines 0 to 15 of the left half (CGLEFT), then of the right half of a two-byte code; a code without a
     * glyph draws nothing. */
    const uint8_t row = (uint8_t)(line & ~CGLEFT);
    const uint8_t *lines = row < DUMPHALF ? dumpglyph(code) : nullptr;

    return lines ? lines[row + (line & CGLEFT || !(code >> 8) ? 0 : DUMPHALF)] : 0;
}

} // namespace tixel
