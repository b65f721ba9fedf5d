#include "capture/packed.h"

#include "bitmap/bitmap.h"
#include "io/io.h"
#include "io/platform.h"

namespace tixel
{

static_assert(PACKEDHDR == 1078 && PACKEDHDR + (int32_t)SCREENW * SCREENH == 257078, "a whole screen");

/* The mode's registers, and the port whose readback tells the display modes (index 0Ah: 256 colours). */
constexpr uint16_t REGSEG = 0xE000, REGTEST = 0x0100, MODEREAD = 0x9A0;
constexpr uint8_t READ256 = 0x0A;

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
 * The 54 bytes of headers of the 8-bit picture of r at f, where those of
 * a 4-bit picture are: the fields that differ, little-endian, high bytes
 * not set staying 0.  Its bfSize says a whole screen, as the 4-bit
 * header's does, until the length is patched on disk.
 */
static void packedfields(uint8_t *f, const rect &r)
{
    constexpr uint32_t SIZE = PACKEDHDR + (uint32_t)SCREENW * SCREENH;

    f[BFSIZE] = (uint8_t)SIZE;
    f[BFSIZE + 1] = (uint8_t)(SIZE >> 8);
    f[BFSIZE + 2] = (uint8_t)(SIZE >> 16);
    f[10] = (uint8_t)PACKEDHDR; /* bfOffBits */
    f[11] = PACKEDHDR >> 8;
    f[BIWIDTH] = (uint8_t)r.width;
    f[BIWIDTH + 1] = (uint8_t)(r.width >> 8);
    f[BIHEIGHT] = (uint8_t)r.lines;
    f[BIHEIGHT + 1] = (uint8_t)(r.lines >> 8);
    f[28] = 8; /* biBitCount */
}

int16_t packed(int16_t fd, const rect &r, uint8_t *buf)
{
    /* The headers and the first half of the colours in one write, the second half in another. */
    constexpr int16_t HALF = PACKEDCOLOURS / 2;
    static_assert(COLOURTABLE + HALF * 4 <= SCREENW, "a line's buffer holds them");
    const uint16_t row = packedrow(r);
    /* The bottom line's left edge. */
    uint32_t at = (uint16_t)r.x1 + (uint32_t)SCREENW * (uint16_t)(r.y1 + r.lines - 1);

    packedfields(buf, r);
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
