/*
 * The walk of DOS's chain of memory control blocks, for a program that
 * another one left resident: each block is a paragraph of type ('M' when
 * more follow), owner and size in paragraphs, and the next lies right
 * behind its data.
 */
#ifndef MCB_MCB_H
#define MCB_MCB_H

#include <stdint.h>

#include "io/services.h"
#include "mcb/signature.h"

namespace tixel
{

/* The walk of findblock, over the chain as it is linked: it may end anywhere, at a chain that breaks. */
static inline __attribute__((always_inline)) uint16_t walkblocks(const uint8_t *sig, uint16_t n, uint16_t at,
                                                                 uint16_t paras)
{
    uint16_t m = mcbfirst();

    for (;;) {
        /* The control block, and its data a paragraph on: read with it when sig is at the data's start. */
        uint8_t mcb[16 + SIGMAX], *const data = mcb + 16;

        if (farread(m, 0, mcb, at == 0 ? 16 + n : 5) < 0)
            return 0; /* the chain has left memory: it is broken */
        const uint16_t owner = (uint16_t)(mcb[1] | mcb[2] << 8), size = (uint16_t)(mcb[3] | mcb[4] << 8);
        if (owner != 0 && size >= paras) {
            if (at != 0 && farread(m, (uint16_t)(16 + at), data, n) < 0)
                return 0;
            uint16_t i = 0;
            while (i < n && data[i] == sig[i])
                i++;
            if (i == n)
                return (uint16_t)(m + 1); /* 0 behind FFFFh, where no block's data can lie */
        }
        if (mcb[0] != 'M')
            return 0; /* any other type marks the last block */
        const uint16_t next = (uint16_t)(m + 1 + size);
        if (next <= m)
            return 0; /* a next block past the last segment: not a chain DOS made */
        m = next;
    }
}

/*
 * The segment of the data of the first owned memory block of at least
 * paras paragraphs that holds the n bytes of sig (n at most SIGMAX) at offset
 * at, or 0 when there is none: the walk that finds the resident palette
 * driver and a resident TIXELR alike.  A program loaded high sits in
 * upper memory, which DOS leaves out of the chain unless linked: linked
 * for the walk, and put back as it was however the walk ends.  Inlined,
 * so that each caller's constants shape its own copy.
 */
static inline __attribute__((always_inline)) uint16_t findblock(const uint8_t *sig, uint16_t n, uint16_t at,
                                                                uint16_t paras)
{
    const int16_t link = linkupper();
    const uint16_t seg = walkblocks(sig, n, at, paras);

    putlink(link);
    return seg;
}

} // namespace tixel

#endif
