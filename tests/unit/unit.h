/*
 * What the unit tests share: a fresh fake machine for every test, the
 * bytes of the fake's files, and the constants the tests hold the program
 * to, written out once here and independently of the program's own.
 */
#ifndef TESTS_UNIT_UNIT_H
#define TESTS_UNIT_UNIT_H

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/fake/fake.h"
#include "tests/support/fakerun.h"

/* A 4-bit level widened to an 8-bit colour component, as the PC-98's palette levels are. */
constexpr uint8_t levels[16] = {0x00, 0x01, 0x02, 0x03, 0x11, 0x22, 0x33, 0x44,
                                0x55, 0x66, 0x77, 0x88, 0x99, 0xBB, 0xDD, 0xFF};

/* The first ten bytes of the resident palette driver's block. */
const fake::bytes driversignature = {'p', 'a', 'l', '9', '8', ' ', 'g', 'r', 'b', 0};

/* The usage text with the fake's newline, and the one other line on standard output. */
const std::string usagetext = "Usage:tixel [-s<x1>,<y1>,<x2>,<y2>] [-p[<rgb_file>]|-_] <bmp_file>\n";
const std::string notfound = "Regident palette not found\n";

/* The tests' random numbers: the same every run, so that a failure can be repeated. */
inline std::mt19937 generator(unsigned seed = 98)
{
    return std::mt19937(seed);
}

/* Every test starts on an empty disk, with nothing open and nothing scripted to fail. */
struct fresh : ::testing::Test {
    void SetUp() override
    {
        fake::reset();
    }
};

/* A little-endian 32-bit field of a file. */
inline uint32_t le32(const fake::bytes &f, size_t at)
{
    return f[at] | f[at + 1] << 8 | f[at + 2] << 16 | (uint32_t)f[at + 3] << 24;
}

/* Bytes from text, for palette files and signatures. */
inline fake::bytes text(const std::string &s)
{
    return fake::bytes(s.begin(), s.end());
}

#endif
