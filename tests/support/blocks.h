/*
 * DOS memory for the tests of the resident palette lookup: memory control
 * blocks laid out as DOS chains them, and the block a resident driver
 * keeps its colours in.
 */
#ifndef TESTS_SUPPORT_BLOCKS_H
#define TESTS_SUPPORT_BLOCKS_H

#include <stddef.h>
#include <stdint.h>

#include <algorithm>
#include <vector>

#include "tests/expected.h"

namespace support
{

/* A memory control block and its data, cut or padded with zeros to size paragraphs. */
struct mcb {
    uint8_t type; /* 'M' more follow, anything else the last */
    uint16_t owner, size;
    std::vector<uint8_t> data;
};

/*
 * The blocks laid out one after another in mem from segment seg on: each
 * header and as much of its data as its size holds; the rest of a block is
 * left as it was.  mem grows to hold what is written.  The segment just
 * past the last block.
 */
inline size_t putblocks(std::vector<uint8_t> &mem, uint16_t seg, const std::vector<mcb> &blocks)
{
    size_t at = (size_t)seg * 16;

    for (auto &k : blocks) {
        size_t data = std::min(k.data.size(), (size_t)k.size * 16);
        if (mem.size() < at + 16 + data)
            mem.resize(at + 16 + data, 0);
        mem[at] = k.type;
        mem[at + 1] = (uint8_t)k.owner;
        mem[at + 2] = (uint8_t)(k.owner >> 8);
        mem[at + 3] = (uint8_t)k.size;
        mem[at + 4] = (uint8_t)(k.size >> 8);
        std::copy(k.data.begin(), k.data.begin() + (long)data, mem.begin() + (long)at + 16);
        at += 16 + (size_t)k.size * 16;
    }
    return at / 16;
}

/* The data of a resident driver's block: its signature, six bytes the lookup skips, then the levels given. */
inline std::vector<uint8_t> driverblock(const std::vector<uint8_t> &grb)
{
    std::vector<uint8_t> d = expected::driversignature;

    d.insert(d.end(), {1, 2, 3, 4, 5, 6});
    d.resize(16 + grb.size()); /* not insert(): gcc 12 at -O3 misreads its reallocation as out of bounds */
    std::copy(grb.begin(), grb.end(), d.begin() + 16);
    return d;
}

} // namespace support

#endif
