/*
 * The walk of DOS's memory control blocks for the resident palette
 * driver.  An input is the segment of the first block (2 bytes), the
 * segment at which the rest is laid into memory (2 bytes, memory below it
 * zero) and the rest.  The walk must end, and must find exactly the first
 * block of the chain that is owned, holds at least the 64 bytes the
 * driver's levels need and begins with the 10 bytes of the signature;
 * the model below first lays out the whole chain, then picks from it.
 * The whole run "tixel -_ o" must then take its colours from that block.
 */
#include <string.h>

#include "fuzz.h"
#include "palette/palette.h"

struct block {
    uint32_t seg;
    uint8_t type;
    uint16_t owner, size;
};

/* The segment of the driver's data by the rules, or 0. */
static uint32_t model(const fake::bytes &mem, uint32_t first)
{
    std::vector<block> chain;

    /* Follow the chain while its control blocks lie in memory and below segment 10000h. */
    for (uint32_t m = first; m <= 0xFFFF && m * 16 + 5 <= mem.size();) {
        const uint8_t *p = &mem[m * 16];
        chain.push_back({m, p[0], (uint16_t)le(p + 1, 2), (uint16_t)le(p + 3, 2)});
        if (p[0] != 'M')
            break;
        m += 1 + chain.back().size;
    }
    for (const block &b : chain) {
        if (b.owner == 0 || b.size < 4 || b.seg + 1 > 0xFFFF)
            continue;
        size_t data = (b.seg + 1) * 16;
        if (data + 10 > mem.size())
            return 0; /* the block's data lies beyond memory: the walk cannot go on */
        if (memcmp(&mem[data], driversignature.data(), 10) == 0)
            return b.seg + 1;
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 4)
        return 0;
    uint32_t first = le(data, 2), base = le(data + 2, 2);
    fake::bytes mem(base * 16, 0);
    mem.insert(mem.end(), data + 4, data + size);
    uint32_t want = model(mem, first);

    fake::reset();
    fake::memory = mem;
    fake::firstmcb = (uint16_t)first;
    check(findresident() == want);

    fake::reset();
    fake::memory = mem;
    fake::firstmcb = (uint16_t)first;
    int status = fake::run({"-_", "o"});
    check(fake::memory == mem);
    if (want == 0 || want * 16 + 64 > mem.size()) {
        check(status == 3 && fake::out == notfound && fake::err.empty());
        check(fake::files.empty());
        return 0;
    }
    check(status == 0 && fake::out.empty() && fake::err.empty());

    /* Green, red, blue of colour k at 16 + 3k, taken by their low four bits. */
    const uint8_t *grb = &mem[want * 16 + 16];
    uint8_t hdr[headersize];
    startheader(hdr, screenwidth, screenheight);
    drivercolours(hdr, grb);
    const fake::bytes &bmp = fake::files["o.bmp"];
    check(bmp.size() == 128118 && memcmp(bmp.data(), hdr, headersize) == 0);
    return 0;
}
