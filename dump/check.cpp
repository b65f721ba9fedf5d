/*
 * A dump's header and glyphs checked before anything is drawn from them:
 * a file cut short, grown or altered is refused, never half drawn.
 */
#include "dump/dump.h"

#include "bitmap/bitmap.h"
#include "capture/capture.h"

namespace tixel
{

static uint16_t get16(const uint8_t *p)
{
    // The bytes are joined one at a time, so p needs no alignment: 90h 01h gives 0190h, 400.
    return (uint16_t)(p[0] | p[1] << 8);
}

static uint32_t get32(const uint8_t *p)
{
    // The high word is widened before the shift, which would otherwise be done in int.
    return get16(p) | (uint32_t)get16(p + 2) << 16;
}

// The fields of info are filled before most checks, so after a refusal they may hold unchecked
// values.
const char *dumpcheck(const uint8_t *hdr, uint32_t filesize, dumpinfo &info)
{
    static const char magic[] = "TIXDMP";

    // This comes first because every later check reads from the full header.
    if (filesize < DUMPHDR)
        return "not a dump: too short";
    for (int16_t i = 0; i < 6; i++)
        if (hdr[DUMPMAGIC + i] != (uint8_t)magic[i])
            return "not a dump";
    if (hdr[DUMPVERSION] != DUMPFORMAT)
        return "a dump of another version";
    info.flags = hdr[DUMPFLAGS];
    info.textmode = hdr[DUMPTEXTMODE];
    info.graphmode = hdr[DUMPGRAPHMODE];
    info.linemode = hdr[DUMPLINEMODE];
    info.page = hdr[DUMPPAGE];
    info.lines = (int16_t)get16(&hdr[DUMPLINES]);
    info.start = get16(&hdr[DUMPSTART]);
    info.glyphs = get16(&hdr[DUMPGLYPHS]);
    info.glyphbytes = get32(&hdr[DUMPGLYPHBYTES]);

    const bool bytes = info.flags & DUMP256;
    // 640 by 400 is 256,000, past 16 bits, hence the 32-bit product.
    const uint32_t graph = bytes ? (uint32_t)SCREENW * (uint16_t)info.lines : DUMPPLANES;
    if (info.flags & ~(DUMP256 | DUMPFOURTH | DUMPTEXTON) || (bytes && info.flags & DUMPFOURTH))
        return "a dump with flags it cannot have";
    if (info.lines != SCREENH && !(bytes && info.lines == TALLESTH))
        return "a dump of a screen with lines it cannot have";
    if (get16(&hdr[DUMPPALBYTES]) != (bytes ? DUMPPAL256 : DUMPPAL16) ||
        get16(&hdr[DUMPTEXTBYTES]) != DUMPTEXT || get32(&hdr[DUMPGRAPHBYTES]) != graph)
        return "a dump whose sizes do not fit its screen";
    /* Each glyph at least a code word and a half, at most a code word and two. */
    if (info.glyphbytes < (uint32_t)info.glyphs * (2 + DUMPHALF) ||
        info.glyphbytes > (uint32_t)info.glyphs * (2 + 2 * DUMPHALF))
        return "a dump whose glyphs do not fit their count";
    // With 16 colours the parts begin at 34, 83, 16,467 and 144,467.
    info.palat = DUMPHDR;
    info.textat = info.palat + (bytes ? DUMPPAL256 : DUMPPAL16);
    info.graphat = info.textat + DUMPTEXT;
    info.glyphat = info.graphat + graph;
    // The sum cannot wrap: 65,535 glyphs of 34 bytes add only 2,228,190.
    const uint32_t size = info.glyphat + info.glyphbytes;
    if (get32(&hdr[DUMPSIZE]) != size)
        return "a dump whose length is not the sum of its parts";
    if (filesize < size)
        return "a dump cut short";
    if (filesize > size)
        return "a dump with bytes after its end";
    // The entries themselves are left to walkglyphs: one glyph in 20 bytes passes here, between 18
    // and 34.
    return nullptr;
}

uint16_t glyphentry(const uint8_t *glyphs, uint32_t left)
{
    if (left < 2)
        return 0;
    // The code's high byte decides: zero gives 18 bytes, anything else 34.
    const uint16_t n = (uint16_t)(2 + (glyphs[1] ? 2 * DUMPHALF : DUMPHALF));
    // A 0 stops walkglyphs with bytes left over, which it reports as an error.
    return left < n ? 0 : n;
}

} // namespace tixel
