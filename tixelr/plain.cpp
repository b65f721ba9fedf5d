/*
 * TIXELR's plain picture: the planes as TIXEL.COM would write them, or a
 * 256-colour screen's bytes.  Resident unless the load chose the picture
 * the monitor shows, which lies over it in memory (tsr.ld).
 */
#include "bitmap/bitmap.h"
#include "bitmap/screen256.h"
#include "capture/capture.h"
#include "io/io.h"
#include "io/platform.h"
#include "tixelr/resident.h"

using namespace tixel;

extern uint8_t work[];

int16_t plainrows(int16_t fd, int16_t lines)
{
    uint8_t *const planes = work, *const row = work + 4 * PLANELINE;

    /* A whole screen of its lines, the header's length as the rows make it. */
    if (lines)
        return picture256(fd, {0, 0, SCREENW, lines}, work, lines);
    const int16_t taken = (int16_t)(3 + fourthplane()); /* the fourth plane where it is there */
    if (rawwrite(fd, &shothdr, HDRSIZE) < 0)
        return -1;
    __builtin_memset(planes + 3 * PLANELINE, 0, PLANELINE); /* bit 3 of every pixel 0 without it */
    for (uint16_t ofs = PLANELINE * SCREENH; ofs > 0;) {
        ofs -= PLANELINE;
        readplanes(ofs, planes, taken);
        packrow(planes, row);
        if (rawwrite(fd, row, 4 * PLANELINE) < 0)
            return -1;
    }
    return 0;
}
