/*
 * What the C++ tests, the fuzz targets and the benchmarks hold the program
 * to, written out once here and independently of the program's own
 * constants, so that a slip in one of those shows: the intensity table,
 * the driver's signature, the two lines on standard output, the texts of
 * the error indicator, and the seeded random numbers and pictures.
 */
#ifndef TESTS_EXPECTED_H
#define TESTS_EXPECTED_H

#include <stddef.h>
#include <stdint.h>

#include <random>
#include <string>
#include <vector>

namespace expected
{

/* The screen and its plane lines, and the places of the bitmap header's fields that change from capture to
 * capture. */
constexpr int screenwidth = 640, screenheight = 400, planeline = 80;
constexpr size_t headersize = 118, sizeat = 2, widthat = 18, heightat = 22, colourtableat = 54;

/* A 4-bit level widened to an 8-bit colour component, as the PC-98's palette levels are. */
constexpr uint8_t levels[16] = {0, 1, 2, 3, 17, 34, 51, 68, 85, 102, 119, 136, 153, 187, 221, 255};

/* The first ten bytes of the resident palette driver's block. */
const std::vector<uint8_t> driversignature = {'p', 'a', 'l', '9', '8', ' ', 'g', 'r', 'b', 0};

/* The usage text, and the one other line on standard output, each with the host's newline. */
const std::string usagetext = "Usage:tixel [-s<x1>,<y1>,<x2>,<y2>] [-p[<rgb_file>]|-_] <bmp_file>\n";
const std::string notfound = "Regident palette not found\n";

/* The error report's texts by the indicator's value; every other value from 0 to 36 has an empty one. */
struct indicatortext {
    int value;
    const char *text;
};
constexpr indicatortext indicatortexts[] = {
    {0, "Error 0"},
    {2, "No such file or directory"},
    {7, "Arg list too long"},
    {8, "Exec format error"},
    {9, "Bad file number"},
    {12, "Not enough core"},
    {13, "Permission denied"},
    {17, "File exists"},
    {18, "Cross-device link"},
    {22, "Invalid argument"},
    {24, "Too many open files"},
    {28, "No space left on device"},
    {33, "Math argument"},
    {34, "Result too large"},
    {36, "Resource deadlock would occur"},
};
constexpr int lasttext = 36; /* past it, and below 0, the text is "Unknown error" */

/* The tests' random numbers: the same every run, so that a failure can be repeated. */
inline std::mt19937 generator(unsigned seed = 98)
{
    return std::mt19937(seed);
}

/*
 * n bytes of a fixed pseudo-random picture, as the benchmarks' scripts
 * make it too: each byte the third byte of the next value of a linear
 * congruential generator started from seed.
 */
inline std::vector<uint8_t> picture(uint32_t seed, size_t n)
{
    std::vector<uint8_t> out(n);

    for (uint8_t &b : out) {
        seed = seed * 1103515245 + 12345;
        b = (uint8_t)(seed >> 16);
    }
    return out;
}

} // namespace expected

#endif
