/*
 * The 8-bit picture of a rectangle of a 256-colour screen: the reference,
 * which Linux and the unit tests run.  Both DOS programs link
 * platform/dos/picture256.S instead, the same steps in less of their memory.
 */
#include "bitmap/screen256.h"

#include "bitmap/bitmap.h"
#include "io/hardware.h"
#include "io/io.h"
#include "io/pc98.h"

namespace tixel
{

int16_t picture256(int16_t fd, const rect &r, uint8_t *buf, int16_t lines)
{
    const uint16_t row = row256(r);
    /*
     * The bottom line's left edge, on the page on display as the capture
     * begins: every row from it, however often a program flips the pages
     * meanwhile.
     */
    uint32_t at = page256(portin(SHOWNPAGE), lines) + (uint16_t)r.x1 +
                  (uint32_t)SCREENW * (uint16_t)(r.y1 + r.lines - 1);

    if (table256(fd, r, buf, {0, 0, 0}) < 0)
        return -1;
    for (int16_t left = r.lines; left > 0; left--, at -= SCREENW) {
        vramread(at, buf, row);
        if (rawwrite(fd, buf, row) < 0)
            return -1;
    }
    return 0;
}

} // namespace tixel
