/*
 * packline: single bits and columns where they must land, then packline
 * and packsmall against a packer that takes the pixels one bit at a time,
 * the way the bitmap row is defined: whatever the table-driven packers do
 * to be fast or small, their rows must come out the same.
 */
#include <string.h>

#include <vector>

#include "capture/capture.h"
#include "tests/unit/unit.h"

using fake::bytes;
using tixel::PLANELINE;

namespace
{

/* Pixel 2m of the line in the high nibble of byte m, pixel 2m + 1 in the low one; planes give bits 0 to 3. */
void reference(const uint8_t *const plane[4], int n, uint8_t *out)
{
    for (int x = 0; x < 8 * n; x++) {
        int value = 0;
        for (int p = 0; p < 4; p++)
            value |= (plane[p][x / 8] >> (7 - x % 8) & 1) << p;
        if (x % 2 == 0)
            out[x / 2] = (uint8_t)(value << 4);
        else
            out[x / 2] |= (uint8_t)value;
    }
}

using packer = void (*)(const uint8_t *, const uint8_t *, const uint8_t *, const uint8_t *, int16_t,
                        uint8_t *);
const packer packers[] = {tixel::packline, tixel::packsmall};

/* The packer over the first n bytes of the planes, into a buffer of 4n bytes with guard bytes behind it. */
std::vector<uint8_t> pack(packer packit, const uint8_t *const plane[4], int n)
{
    std::vector<uint8_t> out(4 * n + 8, 0xA5);
    packit(plane[0], plane[1], plane[2], plane[3], (int16_t)n, out.data());
    for (int i = 4 * n; i < 4 * n + 8; i++)
        EXPECT_EQ(out[i], 0xA5) << "the packer wrote past its row at byte " << i;
    out.resize(4 * n);
    return out;
}

std::vector<uint8_t> expected(const uint8_t *const plane[4], int n)
{
    std::vector<uint8_t> out(4 * n);
    reference(plane, n, out.data());
    return out;
}

TEST(packline, worked_example_through_both)
{
    const uint8_t a = 0x81, b = 0x41, g = 0x21, e = 0x11;
    const uint8_t *const plane[4] = {&a, &b, &g, &e};
    const std::vector<uint8_t> want = {0x12, 0x48, 0x00, 0x0F};

    EXPECT_EQ(expected(plane, 1), want);
    for (packer packit : packers)
        EXPECT_EQ(pack(packit, plane, 1), want);
}

/* One bit of one plane lands in exactly one nibble, with that plane's weight. */
TEST(packline, single_bits)
{
    struct {
        int plane, bit;
        bytes want;
    } cases[] = {
        {0, 7, {0x10, 0, 0, 0}}, {1, 7, {0x20, 0, 0, 0}}, {2, 7, {0x40, 0, 0, 0}}, {3, 7, {0x80, 0, 0, 0}},
        {0, 6, {0x01, 0, 0, 0}}, {3, 5, {0, 0x80, 0, 0}}, {1, 3, {0, 0, 0x20, 0}}, {2, 0, {0, 0, 0, 0x04}},
    };
    for (auto &c : cases) {
        uint8_t col[4][1] = {}, out[4];
        col[c.plane][0] = (uint8_t)(1 << c.bit);
        tixel::packline(col[0], col[1], col[2], col[3], 1, out);
        EXPECT_EQ(bytes(out, out + 4), c.want) << "plane " << c.plane << " bit " << c.bit;
    }
}

/* Columns are packed in order, each to its own four bytes, and nothing past 4n is written. */
TEST(packline, columns_in_order)
{
    uint8_t a[3] = {0xFF, 0x00, 0x80}, z[3] = {}, out[13];
    memset(out, 0xEE, sizeof out);
    tixel::packline(a, z, z, z, 3, out);
    EXPECT_EQ(bytes(out, out + 13), (bytes{0x11, 0x11, 0x11, 0x11, 0, 0, 0, 0, 0x10, 0, 0, 0, 0xEE}));
}

TEST(packline, random_lines_of_every_length)
{
    std::vector<uint8_t> bytes(4 * PLANELINE);
    const uint8_t *const plane[4] = {&bytes[0], &bytes[PLANELINE], &bytes[2 * PLANELINE],
                                     &bytes[3 * PLANELINE]};
    std::mt19937 gen = generator();

    for (int n = 1; n <= PLANELINE; n++) {
        for (uint8_t &byte : bytes)
            byte = (uint8_t)gen();
        for (packer packit : packers)
            ASSERT_EQ(pack(packit, plane, n), expected(plane, n)) << "length " << n;
    }
}

/* Every value of every plane, the others held at a pattern, so that each table entry is used once at least.
 */
TEST(packline, every_byte_value_in_each_plane)
{
    for (int p = 0; p < 4; p++) {
        uint8_t bytes[4][64];
        const uint8_t *const plane[4] = {bytes[0], bytes[1], bytes[2], bytes[3]};
        for (int half = 0; half < 4; half++) {
            for (int k = 0; k < 64; k++)
                for (int q = 0; q < 4; q++)
                    bytes[q][k] = q == p ? (uint8_t)(64 * half + k) : (uint8_t)(0x5A ^ (17 * q + k));
            for (packer packit : packers)
                ASSERT_EQ(pack(packit, plane, 64), expected(plane, 64))
                    << "plane " << p << ", values from " << 64 * half;
        }
    }
}

} // namespace
