/*
 * What the fuzz targets share: the argument words of an input, the
 * header as the program starts with it, and a check that stops the run
 * with a message, so that the fuzzer keeps the input that broke it.
 */
#ifndef FUZZ_H
#define FUZZ_H

#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "bitmap.h"
#include "fake.h"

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

/* The header as it stands at program start, taken before any input has changed it. */
static inline const uint8_t *pristine()
{
    static uint8_t hdr[HDRSIZE];
    static bool saved;

    if (!saved) {
        fake::reset();
        for (size_t i = 0; i < HDRSIZE; i++)
            hdr[i] = bmpheader[i];
        saved = true;
    }
    return hdr;
}

/* A little-endian field of a header or file. */
static inline uint32_t le(const uint8_t *p, int n)
{
    uint32_t v = 0;

    for (int i = n - 1; i >= 0; i--)
        v = v << 8 | p[i];
    return v;
}

static const char usagetext[] = "Usage:tixel [-s<x1>,<y1>,<x2>,<y2>] [-p[<rgb_file>]|-_] <bmp_file>\n";

#endif
