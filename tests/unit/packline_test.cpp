/*
 * packline and packsmall against a packer that takes the pixels one bit at
 * a time, the way the bitmap row is defined: whatever the table-driven
 * packers do to be fast or small, their rows must come out the same.
 */
#include <gtest/gtest.h>

#include <vector>

#include "capture.h"

namespace
{

/* A small fixed generator: <random> would bring in <math.h>, whose y1 clashes with the capture's. */
uint32_t seed = 98;
uint8_t randombyte()
{
    seed = seed * 1103515245 + 12345;
    return (uint8_t)(seed >> 16);
}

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
const packer packers[] = {packline, packsmall};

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

TEST(packers, worked_example_through_both)
{
    const uint8_t a = 0x81, b = 0x41, g = 0x21, e = 0x11;
    const uint8_t *const plane[4] = {&a, &b, &g, &e};
    const std::vector<uint8_t> want = {0x12, 0x48, 0x00, 0x0F};

    EXPECT_EQ(expected(plane, 1), want);
    for (packer packit : packers)
        EXPECT_EQ(pack(packit, plane, 1), want);
}

TEST(packers, random_lines_of_every_length)
{
    std::vector<uint8_t> bytes(4 * PLANELINE);
    const uint8_t *const plane[4] = {&bytes[0], &bytes[PLANELINE], &bytes[2 * PLANELINE],
                                     &bytes[3 * PLANELINE]};

    for (int n = 1; n <= PLANELINE; n++) {
        for (uint8_t &byte : bytes)
            byte = randombyte();
        for (packer packit : packers)
            ASSERT_EQ(pack(packit, plane, n), expected(plane, n)) << "length " << n;
    }
}

/* Every value of every plane, the others held at a pattern, so that each table entry is used once at least.
 */
TEST(packers, every_byte_value_in_each_plane)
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
