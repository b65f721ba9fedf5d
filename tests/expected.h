/*
 * What the C++ tests, the fuzz targets and the benchmarks hold the program
 * to, written out once here and independently of the program's own
 * constants, so that a slip in one of those shows: the screen and the
 * bitmap's header, the intensity table, the driver's signature, the two
 * lines on standard output, the texts of the error indicator, and the
 * seeded random numbers and pictures.
 */
#ifndef TESTS_EXPECTED_H
#define TESTS_EXPECTED_H

#include <stddef.h>
#include <stdint.h>

#include <array>
#include <random>
#include <string>
#include <vector>

namespace expected
{

/* The screen and its plane lines. */
constexpr int screenwidth = 640, screenheight = 400, planeline = 80;

/*
 * The bitmap header: a 14-byte file header and a 40-byte info header, the places of the fields the
 * tests read, then the colour table, four bytes a colour.  A 4-bit picture's table holds 16 colours.
 */
constexpr size_t sizeat = 2, widthat = 18, heightat = 22, colourtableat = 54;
constexpr size_t headersize = colourtableat + 4 * 16;

/* A row of the whole screen at four bits a pixel, the rows that go out in one write, and the length of a
 * whole screen's file, which bfSize says until the length on disk is measured. */
constexpr size_t rowbytes = screenwidth / 2, chunklines = 100;
constexpr uint32_t wholesize = headersize + screenheight * rowbytes;

/* A 4-bit level widened to an 8-bit colour component, as the PC-98's palette levels are. */
constexpr uint8_t levels[16] = {0, 1, 2, 3, 17, 34, 51, 68, 85, 102, 119, 136, 153, 187, 221, 255};

/* The first ten bytes of the resident palette driver's block. */
const std::vector<uint8_t> driversignature = {'p', 'a', 'l', '9', '8', ' ', 'g', 'r', 'b', 0};

/* A colour of the table: blue, green, red. */
using bgr = std::array<uint8_t, 3>;

/* Built-in colour k, and text colour k: bit 0 turns blue on, bit 1 red, bit 2 green; bit 3 adds nothing. */
inline bgr builtincolour(int k)
{
    return {(uint8_t)(k & 1 ? 255 : 0), (uint8_t)(k & 4 ? 255 : 0), (uint8_t)(k & 2 ? 255 : 0)};
}

/* A little-endian 32-bit field of a file. */
inline uint32_t le32(const std::vector<uint8_t> &f, size_t at)
{
    return f.at(at) | f.at(at + 1) << 8 | f.at(at + 2) << 16 | (uint32_t)f.at(at + 3) << 24;
}

/*
 * The header of a picture of width by height pixels of bits each, its colour table those colours, built
 * field by field: bfSize size, the rows right after the table, one plane, uncompressed, no image size
 * or resolution, and biClrUsed 0 when the table holds all the colours bits can tell apart.
 */
inline std::vector<uint8_t> bitmapheader(uint32_t size, int width, int height, int bits,
                                         const std::vector<bgr> &colours)
{
    std::vector<uint8_t> h;
    auto put = [&h](uint32_t v, int n) {
        for (int i = 0; i < n; i++)
            h.push_back((uint8_t)(v >> 8 * i));
    };
    uint32_t used = colours.size() == (size_t)1 << bits ? 0 : (uint32_t)colours.size();

    h = {'B', 'M'};
    put(size, 4);
    put(0, 4); /* reserved */
    put((uint32_t)(colourtableat + 4 * colours.size()), 4);
    put(40, 4);
    put((uint32_t)width, 4);
    put((uint32_t)height, 4);
    put(1, 2);
    put((uint32_t)bits, 2);
    for (uint32_t v : {0u, 0u, 0u, 0u, used, 0u}) /* compression, image size, resolution, used, important */
        put(v, 4);
    for (const bgr &c : colours)
        h.insert(h.end(), {c[0], c[1], c[2], 0});
    return h;
}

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
    {29, "Input file, not overwritten"}, /* the program's own: a bitmap refused its place over a file read */
    {33, "Math argument"},
    {34, "Result too large"},
    {36, "Resource deadlock would occur"},
};
constexpr int lasttext = 36; /* past it, and below 0, the text is "Unknown error", but for Linux's own */

/* Reasons Linux gives that the table has no text for, with the texts Linux gives them, past lasttext. */
constexpr indicatortext linuxtexts[] = {
    {101, "Operation not permitted"}, {102, "No such device or address"},
    {103, "Text file busy"},          {104, "Not a directory"},
    {105, "Is a directory"},          {106, "Read-only file system"},
    {107, "File name too long"},      {108, "Too many levels of symbolic links"},
};

/*
 * Values no platform sets (the DOS start-up prints 12's text by itself): the program holds no text for
 * them, and those past its last text, 29, but for Linux's own, are unknown.
 */
constexpr int unsettable[] = {7, 8, 12, 18, 30, 31, 32, 33, 35, 36};

/* The text of a value as the tables give it, empty for a value up to 36 it has none for. */
inline std::string errortext(int e)
{
    for (auto &t : linuxtexts)
        if (t.value == e)
            return t.text;
    if (e < 0 || e > lasttext)
        return "Unknown error";
    for (auto &t : indicatortexts)
        if (t.value == e)
            return t.text;
    return "";
}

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
