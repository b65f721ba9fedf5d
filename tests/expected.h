/*
 * What the C++ tests, the fuzz targets and the benchmarks hold the program
 * to, written out once here and independently of the program's own
 * constants, so that a slip in one of those shows: the screen and the
 * bitmap's header, the PC-98's ports and bytes the tests set up, the
 * intensity table, the driver's signature, the two lines on standard
 * output, the texts of the error indicator, and the seeded random numbers
 * and pictures.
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

/*
 * The PC-98's hardware as the tests set it up, by its own numbers: the 256-colour mode's registers at
 * E000h:0100h, port 9A0h whose readback of index 0Ah tells that mode and of index 0Dh 480 lines, with the
 * scan rate's port, the page register, and a page of the mode's VRAM; the BIOS's bytes from the text mode
 * to the line mode, the graphics shown, and the text layer's codes and attributes in a memory image; a
 * font file's size, and where its half-width glyph of a code begins.
 */
constexpr size_t regtestat = 0xE0100;
constexpr uint16_t modereadport = 0x9A0, scanrateport = 0x9A8, shownpageport = 0xA4;
constexpr size_t page256 = 8 * 32768;
constexpr size_t textmodeat = 0x53C, graphmodeat = 0x54C, linemodeat = 0x597, codesat = 0xA0000,
                 attrsat = 0xA2000;
constexpr uint8_t graphshown = 0x80;
constexpr size_t fontbytes = 288768, halfwidthat = 0x800;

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

/*
 * The error report's texts by the indicator's value.  A value with no row has none: empty up to lasttext,
 * "Unknown error" below 0 and past it, as for -1, the value of a failure the table has no value for.
 */
struct indicatortext {
    int value;
    const char *text;
};
constexpr indicatortext indicatortexts[] = {
    {0, "Error 0"},
    {2, "No such file or directory"},
    {9, "Bad file number"},
    {13, "Permission denied"},
    {17, "File exists"},
    {22, "Invalid argument"},
    {24, "Too many open files"},
    {28, "No space left on device"},
    {29, "Input file, not overwritten"}, /* the program's own: a bitmap refused its place over a file read */
};
constexpr int lasttext = 29, unknown = -1;

/* Reasons only Linux gives, with the texts Linux gives them, past lasttext. */
constexpr indicatortext linuxtexts[] = {
    {34, "Result too large"},
    {101, "Operation not permitted"},
    {102, "No such device or address"},
    {103, "Text file busy"},
    {104, "Not a directory"},
    {105, "Is a directory"},
    {106, "Read-only file system"},
    {107, "File name too long"},
    {108, "Too many levels of symbolic links"},
};

/* Whether the value has a row of the tables. */
inline bool hasrow(int e)
{
    for (auto &t : indicatortexts)
        if (t.value == e)
            return true;
    for (auto &t : linuxtexts)
        if (t.value == e)
            return true;
    return false;
}

/* The text of a value as the tables give it. */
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
