/*
 * A font file as emulators take one, from which the Linux program and the
 * fake machine draw the text layer's glyphs: 288,768 bytes, the half-width
 * glyph of code c at 800h + 16c, the 16 x 16 glyph of code word hi:lo at
 * 1800h + (lo - 1) * 3072 + (hi - 20h) * 32, 16 lines of its left half,
 * then 16 of its right.
 */
#ifndef PLATFORM_FONTFILE_H
#define PLATFORM_FONTFILE_H

#include <stdint.h>

#include "io/pc98.h"

namespace tixel
{

constexpr int32_t FONTSIZE = 288768;

/* The offset of line (0 to 15, CGLEFT for the left half) of a code word's glyph, or -1 where the file
 * holds none. */
inline int32_t fontofs(uint16_t code, uint8_t line)
{
    const int16_t hi = code >> 8 & 0x7F, lo = code & 0x7F, row = line & 15;

    /* A high byte of 80h (bit 7 with no row) is a blank character of two cells. */
    if ((code >> 8) == 0)
        return 0x800 + 16 * (code & 0xFF) + row;
    if (lo == 0 || hi < 0x20)
        return -1;
    const int32_t at = 0x1800 + (int32_t)(lo - 1) * 3072 + (hi - 0x20) * 32 + (line & CGLEFT ? 0 : 16) + row;
    return at < FONTSIZE ? at : -1;
}

} // namespace tixel

#endif
