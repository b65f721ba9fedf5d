/*
 * The built-in test picture: sixteen upright bars with the pixel values 0
 * to 15 from left to right, and in the top left corner a large white F on
 * black.  A capture that comes out flipped, mirrored or with its planes
 * swapped looks wrong at a glance.
 */
#include <string.h>

#include "platform/host/host.h"

namespace tixel
{

static int inside(int x, int y, int left, int top, int right, int bottom)
{
    return x >= left && x <= right && y >= top && y <= bottom;
}

static int pixel(int x, int y)
{
    if (inside(x, y, 60, 60, 89, 219) || inside(x, y, 60, 60, 179, 89) || inside(x, y, 60, 125, 149, 154))
        return 15; /* the F */
    if (inside(x, y, 40, 40, 199, 239))
        return 0;
    return x / 40;
}

void testpicture()
{
    memset(vram, 0, sizeof vram);
    for (int y = 0; y < 400; y++)
        for (int x = 0; x < 640; x++) {
            int v = pixel(x, y), bit = 0x80 >> (x & 7);
            for (int p = 0; p < 4; p++)
                if (v >> p & 1)
                    vram[p][y * 80 + x / 8] |= (uint8_t)bit;
        }
}

} // namespace tixel
