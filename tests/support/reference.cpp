/*
 * The expected output, built the slow, obvious way: the header field by
 * field (expected.h), then every pixel of every row read bit by bit from
 * the planes.
 */
#include "tests/support/support.h"

#include <algorithm>

namespace support
{

const rect whole = {0, 0, 639, 399};

screen::screen()
{
    for (auto &p : planes)
        p.assign(32768, 0);
}

int screen::pixel(int x, int y) const
{
    int v = 0;
    for (int k = 0; k < 4; k++)
        if (planes[k][planeline * y + x / 8] & (0x80 >> (x % 8)))
            v |= 1 << k;
    return v;
}

void screen::set(int x, int y, int value)
{
    for (int k = 0; k < 4; k++) {
        uint8_t &b = planes[k][planeline * y + x / 8];
        uint8_t bit = (uint8_t)(0x80 >> (x % 8));
        b = (uint8_t)(value >> k & 1 ? b | bit : b & ~bit);
    }
}

bytes screen::image(bool cut) const
{
    bytes img;
    for (auto &p : planes)
        img.insert(img.end(), p.begin(), p.begin() + (cut ? 32000 : 32768));
    return img;
}

screen screen::random(unsigned seed)
{
    screen s;
    std::mt19937 gen = generator(seed);
    for (auto &p : s.planes)
        for (auto &b : p)
            b = (uint8_t)gen();
    return s;
}

screen screen::stripes()
{
    screen s;
    for (int y = 0; y < 400; y++)
        for (int x = 0; x < 640; x++)
            s.set(x, y, (x + y) % 16);
    return s;
}

/*
 * The built-in picture as a user sees it: sixteen bars of the pixel values
 * 0 to 15, 40 pixels wide, from left to right, and in the top left a white
 * F (value 15) on a black field.
 */
screen screen::testpicture()
{
    screen s;
    for (int y = 0; y < 400; y++)
        for (int x = 0; x < 640; x++) {
            bool field = x >= 40 && x < 200 && y >= 40 && y < 240;
            bool stem = x >= 60 && x < 90 && y >= 60 && y < 220;
            bool top = x >= 60 && x < 180 && y >= 60 && y < 90;
            bool bar = x >= 60 && x < 150 && y >= 125 && y < 155;
            s.set(x, y, stem || top || bar ? 15 : field ? 0 : x / 40);
        }
    return s;
}

colours defaultcolours()
{
    colours c;
    for (int k = 0; k < 16; k++)
        c[k] = builtincolour(k);
    return c;
}

bytes randomlevels(unsigned seed, size_t n)
{
    std::mt19937 gen = generator(seed);
    bytes b(n);
    for (auto &v : b)
        v = (uint8_t)(gen() % 16);
    return b;
}

/* The palette hardware takes the low four bits of a level. */
static uint8_t widen(int level)
{
    return levels[level & 15];
}

colours fromrgb(const bytes &file)
{
    colours c;
    for (int k = 0; k < 16; k++)
        c[k] = {widen(file.at(3 * k + 2)), widen(file.at(3 * k + 1)), widen(file.at(3 * k))};
    return c;
}

colours fromdriver(const bytes &grb)
{
    colours c;
    for (int k = 0; k < 16; k++)
        c[k] = {widen(grb.at(3 * k + 2)), widen(grb.at(3 * k)), widen(grb.at(3 * k + 1))};
    return c;
}

bytes bitmap(const screen &s, rect r, const colours &c, uint32_t bfsize)
{
    int width = r.x2 - r.x1 + 1, height = r.y2 - r.y1 + 1;
    int rowpixels = (width + 7) / 8 * 8; /* whole plane bytes, pixels past x2 included */
    uint32_t length = headersize + (uint32_t)(height * rowpixels / 2);
    bytes b = bitmapheader(bfsize ? bfsize : length, width, height, 4, {c.begin(), c.end()});

    for (int y = r.y2; y >= r.y1; y--)
        for (int x = r.x1; x < r.x1 + rowpixels; x += 2)
            b.push_back((uint8_t)(s.pixel(x, y) << 4 | s.pixel(x + 1, y)));
    return b;
}

bytes dosmemory(const std::vector<mcb> &blocks)
{
    bytes m;
    m.resize(putblocks(m, 0, blocks) * 16, 0);
    return m;
}

bytes realmemory(const screen &s)
{
    const size_t window[4] = {0xA8000, 0xB0000, 0xB8000, 0xE0000};
    bytes m(0x100000, 0);
    for (int p = 0; p < 4; p++)
        std::copy(s.planes[p].begin(), s.planes[p].begin() + 32000, m.begin() + (long)window[p]);
    return m;
}

} // namespace support
