#include "capture/capture.h"

#include "io/array.h"
#include "io/io.h"
#include "io/pc98.h"

namespace tixel
{

/*
 * spread[s][v]: the four bytes that the plane byte v gives its column of
 * the packed row, as they lie in memory, with each of its bits at bit s
 * of its pixel's nibble.  A column is then four lookups or-ed together,
 * one for each plane, and no bit is looked at on its own.  The 4 KiB are
 * filled on the first call rather than stored in the program.
 */
static uint32_t spread[4][256];
static uint8_t spreadmade;

static void makespread()
{
    for (int16_t v = 0; v < 256; v++) {
        uint8_t column[4];
        uint32_t w;
        int16_t bits = v;
        /* Two bits a byte from the low end: byte j gets bit 7 - 2j as its high nibble, 6 - 2j as its low. */
        for (int16_t j = 3; j >= 0; j--) {
            column[j] = (uint8_t)((bits & 2) << 3 | (bits & 1));
            bits >>= 2;
        }
        __builtin_memcpy(&w, column, 4);
        /* A shift by up to 3 keeps every bit inside its byte, whatever the byte order. */
        for (int16_t s = 0; s < 4; s++)
            spread[s][v] = w << s;
    }
    spreadmade = 1;
}

void packline(const uint8_t *a, const uint8_t *b, const uint8_t *g, const uint8_t *e, int16_t n, uint8_t *out)
{
    if (!spreadmade)
        makespread();
    /* The columns are independent: counted down from the right, the index itself ends the loop. */
    for (uint16_t k = (uint16_t)n; k-- > 0;) {
        uint32_t w = spread[0][a[k]] | spread[1][b[k]] | spread[2][g[k]] | spread[3][e[k]];
        __builtin_memcpy(out + 4 * k, &w, 4);
    }
}

} // namespace tixel
