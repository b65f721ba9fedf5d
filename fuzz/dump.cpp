/*
 * A dump's checks.  An input is a dump's 34-byte header and what follows
 * its big parts, the glyphs and anything after them: the file checked is
 * the header, as many zeros as the header says its palette, text layer and
 * graphics take (at most 1 MiB of them), then the rest.  So every field is
 * fuzzed, the length of the file too, without megabytes of planes.  The
 * dump must be taken exactly when the layout holds, as written out here
 * independently of the program: the name and version, flags and lines a
 * screen can have, its parts' sizes, glyph entries that make up their
 * part, and a length that is their sum.
 */
#include "dump/dump.h"
#include "fuzz.h"

static uint32_t get(const uint8_t *p, int n)
{
    uint32_t v = 0;

    while (n--)
        v = v << 8 | p[n];
    return v;
}

/* Whether the file is a dump that may be drawn. */
static bool sound(const std::vector<uint8_t> &f)
{
    if (f.size() < 34 || memcmp(f.data(), "TIXDMP\1", 7) != 0)
        return false;
    const uint8_t flags = f[7];
    const bool bytes = flags & 1;
    const uint32_t lines = get(&f[12], 2), pal = get(&f[16], 2), text = get(&f[18], 2),
                   graph = get(&f[20], 4);
    if ((flags & ~7) || (bytes && (flags & 2)) || !(lines == 400 || (bytes && lines == 480)))
        return false;
    if (pal != (bytes ? 1024u : 49u) || text != 16384 || graph != (bytes ? 640 * lines : 128000))
        return false;
    const uint64_t glyphs = 34 + pal + text + graph, end = glyphs + get(&f[26], 4);
    if (get(&f[30], 4) != end || f.size() != end)
        return false;
    uint32_t count = 0;
    for (uint64_t at = glyphs; at < end; count++) {
        if (end - at < 2)
            return false;
        at += f[at + 1] ? 34 : 18;
        if (at > end)
            return false;
    }
    return count == get(&f[24], 2);
}

/* The file being checked, served to the glyphs' walk as a platform serves an open dump. */
static std::vector<uint8_t> file;

namespace tixel
{
void dumpbytes(uint32_t at, uint8_t *dst, uint16_t n)
{
    for (uint16_t i = 0; i < n; i++)
        dst[i] = at + i < file.size() ? file[at + i] : 0;
}
void dumptext(uint16_t, uint8_t *dst, uint16_t n)
{
    memset(dst, 0, n);
}
const uint8_t *dumpglyph(uint16_t)
{
    return nullptr;
}
} // namespace tixel

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 34)
        return 0;
    const uint32_t parts = get(&data[16], 2) + get(&data[18], 2) + get(&data[20], 4);
    file.assign(data, data + 34);
    file.resize(34 + (parts < 0x100000 ? parts : 0x100000));
    file.insert(file.end(), data + 34, data + size);

    dumpinfo info;
    const char *wrong = dumpcheck(file.data(), (uint32_t)file.size(), info);
    if (!wrong)
        wrong = walkglyphs(info, [](uint16_t, uint32_t) {});
    check((wrong == nullptr) == sound(file));
    return 0;
}
