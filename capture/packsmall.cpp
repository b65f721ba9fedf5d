/*
 * The packing of the planes from a small table, for TIXELR's resident
 * part, which must stay small in memory.
 */
#include "capture/capture.h"
#include "io/array.h"

namespace tixel
{

/*
 * nibble[v]: the two bytes, as a little-endian word, that the four bits of
 * v give their four pixels, each bit at bit 0 of its pixel's nibble; the
 * high bit of v is the leftmost pixel, in the high nibble of the first byte.
 */
static constexpr array<uint16_t, 16> nibbles()
{
    array<uint16_t, 16> w{};

    for (int16_t v = 0; v < 16; v++)
        w[v] = (uint16_t)((v >> 3 & 1) << 4 | (v >> 2 & 1) | (v >> 1 & 1) << 12 | (v & 1) << 8);
    return w;
}
static constexpr array<uint16_t, 16> nibble = nibbles();

void packsmall(const uint8_t *a, const uint8_t *b, const uint8_t *g, const uint8_t *e, int16_t n,
               uint8_t *out)
{
    const uint8_t *plane[4] = {a, b, g, e};

    for (uint16_t k = (uint16_t)n; k-- > 0;) {
        uint32_t w = 0;
        for (int16_t s = 0; s < 4; s++) {
            uint8_t v = plane[s][k];
            w |= ((uint32_t)nibble[v & 15] << 16 | nibble[v >> 4]) << s;
        }
        __builtin_memcpy(out + 4 * k, &w, 4);
    }
}

} // namespace tixel
