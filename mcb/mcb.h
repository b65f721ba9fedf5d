/*
 * The walk of DOS's chain of memory control blocks, for a program that
 * another one left resident: each block is a paragraph of type ('M' when
 * more follow), owner and size in paragraphs, and the next lies right
 * behind its data.
 */
#ifndef MCB_MCB_H
#define MCB_MCB_H

#include <stdint.h>

#include "io/platform.h"

namespace tixel
{

/*
 * The segment of the data of the first owned memory block of at least
 * paras paragraphs that holds the n bytes of sig (n at most 10) at offset
 * at, or 0 when there is none: the walk that finds the resident palette
 * driver and a resident TIXELR alike.  Inlined, so that each caller's
 * constants shape its own copy and TIXEL.COM stays as small as it was.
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

} // namespace tixel

#endif
