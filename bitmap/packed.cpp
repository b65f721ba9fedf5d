#include "bitmap/packed.h"

#include "bitmap/bitmap.h"
#include "io/io.h"
#include "io/pc98.h"
#include "io/platform.h"

namespace tixel
{

static_assert(PACKEDHDR == 1078 && PACKEDHDR + (int32_t)SCREENW * SCREENH == 257078, "a whole screen");

bool packedscreen()
{
    uint8_t regs = 0xFF;

    (void)screenread(REGSEG, REGTEST, &regs, 1);
    if (regs != 0)
        return false;
    portout(MODEREAD, READ256);
    /* Bit 0 set and bit 7 clear: FFh from a port that is not there is no readback. */
    return (portin(MODEREAD) & 0x81) == 1;
}

/*
 * The 54 bytes of headers of the 8-bit picture of width by height pixels
 * at f, where those of a 4-bit picture are: the fields that differ, their
 * high bytes 0 in both.  Its bfSize says a whole screen, as the 4-bit
 * header's does, until the length is patched on disk.
 */
static constexpr void packedfields(uint8_t *f, uint16_t width, uint16_t height)
{
    constexpr uint32_t SIZE = PACKEDHDR + (uint32_t)SCREENW * SCREENH;

    put16(&f[BFSIZE], (uint16_t)SIZE);
    f[BFSIZE + 2] = (uint8_t)(SIZE >> 16);
    put16(&f[BFOFFBITS], PACKEDHDR);
    put16(&f[BIWIDTH], width);
    put16(&f[BIHEIGHT], height);
    f[BIBITCOUNT] = 8;
}

/* Made from a whole 4-bit screen's, the headers are the builder's for a whole 8-bit one. */
static constexpr bool asbuilt()
{
    bmpfields f = bmpinfo(4, COLOURS, SCREENW, SCREENH);
    const bmpfields want = bmpinfo(8, PACKEDCOLOURS, SCREENW, SCREENH);

    packedfields(&f[0], SCREENW, SCREENH);
    for (int16_t i = 0; i < COLOURTABLE; i++)
        if (f[i] != want[i])
            return false;
    return true;
}
static_assert(asbuilt(), "the 8-bit headers as bmpinfo makes them");

int16_t packed(int16_t fd, const rect &r, uint8_t *buf)
{
    /* The headers and the first half of the colours in one write, the second half in another. */
    constexpr int16_t HALF = PACKEDCOLOURS / 2;
    static_assert(COLOURTABLE + HALF * 4 <= SCREENW, "a line's buffer holds them");
    const uint16_t row = packedrow(r);
    /* The bottom line's left edge. */
    uint32_t at = (uint16_t)r.x1 + (uint32_t)SCREENW * (uint16_t)(r.y1 + r.lines - 1);

    packedfields(buf, (uint16_t)r.width, (uint16_t)r.lines);
    vrampalette(buf + COLOURTABLE, 0);
    if (rawwrite(fd, buf, COLOURTABLE + HALF * 4) < 0)
        return -1;
    /* Each write out, the next is gathered: the colours' second half, then the rows, bottom line first. */
    vrampalette(buf, 1);
    uint16_t n = HALF * 4;
    for (int16_t lines = r.lines;; lines--) {
        if (rawwrite(fd, buf, n) < 0)
            return -1;
        if (lines == 0)
            return 0;
        n = row;
        vramread(at, buf, n);
        at -= SCREENW;
    }
}

} // namespace tixel
