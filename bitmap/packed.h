/*
 * The PC-9821's 256-colour screen: a byte a pixel in banked VRAM, two
 * pages, 256 palette registers of 8-bit levels, captured as an 8-bit
 * bitmap whose indices are the VRAM's bytes.
 */
#ifndef BITMAP_PACKED_H
#define BITMAP_PACKED_H

#include <stdint.h>

#include "bitmap/bitmap.h"
#include "capture/capture.h"
#include "io/array.h"

namespace tixel
{

constexpr int16_t PACKEDCOLOURS = 256;
constexpr int16_t PACKEDHDR = COLOURTABLE + PACKEDCOLOURS * 4; /* the headers, then the colour table */

/* Bytes of each row of r: a byte a pixel, rounded up to 4 as every bitmap row. */
constexpr uint16_t packedrow(const rect &r)
{
    return (uint16_t)((r.width + 3) & ~3);
}

/*
 * Whether the screen is in the 256-colour mode.  Its registers, mapped
 * at E000h:0100h, read 00h, and port 9A0h's readback of index 0Ah has
 * bit 0 set and bit 7 clear.  A machine without the mode reads FFh from
 * ports it lacks, and may well have memory reading 00h at E000h (upper
 * memory, a page frame) or a fourth plane there, so neither sign alone
 * will do, and FFh is no readback.  Nothing is written before E000h:0100h
 * has read 00h.
 */
bool packedscreen();

/*
 * The 8-bit picture of r, through buf (640 bytes), which begins with the
 * 54 bytes of headers of a 4-bit picture (header's fields): the headers
 * made from them, bfSize saying a whole screen until the length is
 * patched on disk, the 256 colours the palette registers hold, then the
 * rows of the page on display, bottom line first, one line a write: 0, or
 * -1 with syserr set.
 */
int16_t packed(int16_t fd, const rect &r, uint8_t *buf);

} // namespace tixel

#endif
