/*
 * The 8-bit picture of a rectangle of a 256-colour screen: the reference,
 * which Linux and the unit tests run.  Both DOS programs link
 * platform/dos/packed.S instead, the same steps in less of their memory.
 */
#include "bitmap/packed.h"

#include "bitmap/bitmap.h"
#include "io/hardware.h"
#include "io/io.h"
#include "io/pc98.h"

namespace tixel
{

static_assert(PACKEDHDR == 1078 && PACKEDHDR + (int32_t)SCREENW * SCREENH == 257078, "a whole screen");
static_assert(PACKEDOFFBITS == PACKEDHDR && FIELDBYTES == COLOURTABLE && FIELDSIZE == BFSIZE &&
                  FIELDOFFBITS == BFOFFBITS && FIELDWIDTH == BIWIDTH && FIELDHEIGHT == BIHEIGHT &&
                  FIELDBITCOUNT == BIBITCOUNT,
              "the 8-bit headers as the assembly makes them");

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

int16_t packed(int16_t fd, const rect &r, uint8_t *buf, int16_t lines)
{
    const uint16_t row = packedrow(r);
    /*
     * The bottom line's left edge, on the page on display as the capture
     * begins: every row from it, however often a program flips the pages
     * meanwhile.
     */
    uint32_t at = packedpage(portin(SHOWNPAGE), lines) + (uint16_t)r.x1 +
                  (uint32_t)SCREENW * (uint16_t)(r.y1 + r.lines - 1);

    if (packedtable(fd, r, buf, {0, 0, 0}) < 0)
        return -1;
    for (int16_t left = r.lines; left > 0; left--, at -= SCREENW) {
        vramread(at, buf, row);
        if (rawwrite(fd, buf, row) < 0)
            return -1;
    }
    return 0;
}

} // namespace tixel
