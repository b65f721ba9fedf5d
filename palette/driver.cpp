/*
 * The colours of the resident palette driver, found in its memory block,
 * and the intensity table that widens its levels and a palette file's:
 * all that TIXELR's resident part keeps of the palettes.
 */
#include "io/io.h"
#include "io/services.h"
#include "mcb/mcb.h"
#include "palette/palette.h"

namespace tixel
{

constexpr array<uint8_t, 16> intensity = {
    {0x00, 0x01, 0x02, 0x03, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0xBB, 0xDD, 0xFF}};

/* The first bytes of the driver's block. */
constexpr array<uint8_t, 10> signature = {{'p', 'a', 'l', '9', '8', ' ', 'g', 'r', 'b', 0}};
static_assert(signature.size() <= SIGMAX, "findblock compares the whole signature");

constexpr uint16_t LEVELSAT = 16;   /* driver block: green, red, blue of colour k at 16 + 3k */
constexpr uint16_t DRIVERPARAS = 4; /* a block smaller than 64 bytes cannot hold the levels */

uint16_t findresident()
{
    return findblock(signature.data(), signature.size(), 0, DRIVERPARAS);
}

/* Inlined into both of its callers, so that TIXEL.COM, which needs only residentpalette, stays as it was. */
static inline __attribute__((always_inline)) int16_t copycolours(colourtable &colours)
{
    uint16_t seg = findresident();
    uint8_t grb[48];

    if (seg == 0 || farread(seg, LEVELSAT, grb, sizeof grb) < 0)
        return -1;
    for (int16_t k = 0; k < 16; k++) {
        uint8_t *entry = &colours[4 * k];
        /* The palette hardware takes the low four bits of a level; so do we. */
        entry[BLUE] = intensity[grb[3 * k + 2] & 15];
        entry[GREEN] = intensity[grb[3 * k] & 15];
        entry[RED] = intensity[grb[3 * k + 1] & 15];
    }
    return 0;
}

int16_t drivercolours(colourtable &colours)
{
    return copycolours(colours);
}

exitcode residentpalette(colourtable &colours)
{
    if (copycolours(colours) < 0) {
        putline(1, drivermissing);
        return exitcode::failure;
    }
    return exitcode::success;
}

} // namespace tixel
