/*
 * The bitmap's colours from a palette file or from the resident palette
 * driver, each widened from 4-bit levels through the intensity table.
 */
#ifndef PALETTE_PALETTE_H
#define PALETTE_PALETTE_H

#include <stdint.h>

#include "bitmap/bitmap.h"
#include "io/array.h"
#include "io/io.h"
#include "io/platform.h"

namespace tixel
{

/* 8-bit colour component for each level 0..15. */
extern const array<uint8_t, 16> intensity;

/*
 * Complete name with ".rgb" when it has no dot, open it and read the
 * colour table from it into colours: success, or failure after it has
 * been reported.
 */
exitcode readrgb(const char *name, colourtable &colours);

/*
 * Read 48 levels, red, green and blue for colours 0 to 15, one byte per
 * request, into colours: 0, or -1 with syserr as the failed read left it
 * (0 at a plain end of file, 22 for a level above 15).  The entries read
 * before a failure keep their new colours.
 */
int16_t readpalette(int16_t fd, colourtable &colours);

/*
 * The segment of the data of the first owned memory block of at least
 * paras paragraphs that holds the n bytes of sig (n at most 10) at offset
 * at, or 0 when there is none.  Inlined, so that each caller's constants
 * shape its own copy and TIXEL.COM stays as small as it was.
 */
static inline __attribute__((always_inline)) uint16_t findblock(const uint8_t *sig, uint16_t n, uint16_t at,
                                                                uint16_t paras)
{
    uint32_t m = mcbfirst();

    for (;;) {
        uint8_t mcb[5], data[10];
        uint16_t owner, size;
        int16_t same = 1;

        if (farread((uint16_t)m, 0, mcb, 5) < 0)
            return 0; /* the chain has left memory: it is broken */
        owner = (uint16_t)(mcb[1] | mcb[2] << 8);
        size = (uint16_t)(mcb[3] | mcb[4] << 8);
        if (owner != 0 && size >= paras && m < 0xFFFF) {
            if (farread((uint16_t)(m + 1), at, data, n) < 0)
                return 0;
            for (uint16_t i = 0; i < n; i++)
                if (data[i] != sig[i])
                    same = 0;
            if (same)
                return (uint16_t)(m + 1);
        }
        if (mcb[0] != 'M')
            return 0; /* any other type marks the last block */
        m += 1 + size;
        if (m > 0xFFFF)
            return 0; /* a next block past the last segment: not a chain DOS made */
    }
}

/* The segment of the resident palette driver's block data, or 0 when no block carries its signature. */
uint16_t findresident();

/* The driver's 16 colours into colours: 0, or -1 (nothing changed) when there is no driver. */
int16_t drivercolours(colourtable &colours);

/* What residentpalette says when there is no driver. */
extern const char drivermissing[];

/* Copy the driver's 16 colours into colours: success, or failure after "Regident palette not found". */
exitcode residentpalette(colourtable &colours);

} // namespace tixel

#endif
