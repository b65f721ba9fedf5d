/*
 * What the fuzz targets share: the argument words of an input, the header
 * a capture must begin with and its colours, and a check that stops the
 * run with a message, so that the fuzzer keeps the input that broke it.
 * The values the targets hold the program to are tests/expected.h's.
 */
#ifndef FUZZ_FUZZ_H
#define FUZZ_FUZZ_H

#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

#include "platform/fake/fake.h"
#include "tests/expected.h"
#include "tests/support/fakerun.h"

using namespace tixel;
using namespace expected;

#define check(cond)                                                                                          \
    do {                                                                                                     \
        if (!(cond)) {                                                                                       \
            fprintf(stderr, "%s:%d: broken: %s\n", __FILE__, __LINE__, #cond);                               \
            abort();                                                                                         \
        }                                                                                                    \
    } while (0)

/* The words of an input, cut at every zero byte; at most max of them, so that a run stays short. */
static inline std::vector<std::string> words(const uint8_t *data, size_t size, size_t max = 32)
{
    std::vector<std::string> w(1);

    for (size_t i = 0; i < size; i++) {
        if (data[i] != 0) {
            w.back() += (char)data[i];
            continue;
        }
        if (w.size() == max)
            break;
        w.emplace_back();
    }
    if (size == 0)
        w.clear();
    return w;
}

/* An option word: one that begins with a hyphen, a slash or B0h. */
static inline bool isopt(const std::string &w)
{
    return !w.empty() && (w[0] == '-' || w[0] == '/' || (uint8_t)w[0] == 0xB0);
}

/* A little-endian field of a header or file. */
static inline uint32_t le(const uint8_t *p, int n)
{
    uint32_t v = 0;

    for (int i = n - 1; i >= 0; i--)
        v = v << 8 | p[i];
    return v;
}

/*
 * The 118 bytes a capture of width by height begins with, its colour
 * table the built-in one: bfSize says a whole screen until it is patched.
 */
static inline void startheader(uint8_t *hdr, long width, long height)
{
    /* clang-format off */
    static const uint8_t fixed[30] = {
        'B', 'M', 0x76, 0xF4, 0x01, 0, /* bfSize: 128,118 */
        0, 0, 0, 0,                    /* reserved */
        118, 0, 0, 0,                  /* bfOffBits */
        40, 0, 0, 0,                   /* biSize */
        0, 0, 0, 0, 0, 0, 0, 0,        /* biWidth, biHeight: put in below */
        1, 0, 4, 0,                    /* biPlanes, biBitCount */
    };
    /* clang-format on */

    memset(hdr, 0, headersize);
    memcpy(hdr, fixed, sizeof fixed);
    hdr[widthat] = (uint8_t)width;
    hdr[widthat + 1] = (uint8_t)(width >> 8);
    hdr[heightat] = (uint8_t)height;
    hdr[heightat + 1] = (uint8_t)(height >> 8);
    for (int k = 0; k < 16; k++)
        for (int c = 0; c < 3; c++) /* bit 0 of a colour turns blue on, bit 1 red, bit 2 green */
            hdr[colourtableat + 4 * k + c] = (k >> (c == 0 ? 0 : c == 1 ? 2 : 1) & 1) ? 0xFF : 0;
}

/* Colour k of a header from its red, green and blue levels, each by its low four bits. */
static inline void setcolour(uint8_t *hdr, int k, uint8_t red, uint8_t green, uint8_t blue)
{
    hdr[colourtableat + 4 * k] = levels[blue & 15];
    hdr[colourtableat + 4 * k + 1] = levels[green & 15];
    hdr[colourtableat + 4 * k + 2] = levels[red & 15];
}

/* The 16 colours of a resident driver's levels, green, red and blue for each. */
static inline void drivercolours(uint8_t *hdr, const uint8_t *grb)
{
    for (int k = 0; k < 16; k++)
        setcolour(hdr, k, grb[3 * k + 1], grb[3 * k], grb[3 * k + 2]);
}

#endif
