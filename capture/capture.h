/*
 * Reading the PC-98 graphics screen: the capture geometry, the packing of
 * the four planes into 4-bit pixels, and the capture that writes the rows.
 */
#ifndef CAPTURE_H
#define CAPTURE_H

#include <stdint.h>

enum {
    SCREENW = 640,
    SCREENH = 400,
    PLANELINE = SCREENW / 8, /* bytes of one screen line in a plane */
    CHUNKLINES = 100,        /* rows gathered before each write */
    CHUNKBYTES = CHUNKLINES * PLANELINE * 4,
};

/*
 * The rectangle to capture, whole screen at start.  x1 is a multiple of 8
 * and x1/8 + linebytes <= 80; vramofs is the plane offset of the
 * rectangle's bottom left byte, x1/8 + 80 * (y1 + lines - 1).
 */
extern int16_t x1, y1, linebytes, lines, vramofs;

/*
 * Pack byte columns 0..n-1 of the four planes (A800h, B000h, B800h,
 * E000h) into 4n bytes of pixels, two to a byte, leftmost in the high
 * nibble; plane A800h gives bit 0 of a pixel and E000h bit 3.
 */
void packline(const uint8_t *a, const uint8_t *b, const uint8_t *g, const uint8_t *e, int16_t n,
              uint8_t *out);

/*
 * The same packing from a 32-byte table instead of 4 KiB, a little slower:
 * for a program that must stay small in memory.
 */
void packsmall(const uint8_t *a, const uint8_t *b, const uint8_t *g, const uint8_t *e, int16_t n,
               uint8_t *out);

/*
 * Capture the rectangle into fd, bottom line first, in chunks of up to 100
 * rows: 0, or -1 with syserr set when a write failed.  Counts lines down.
 */
int16_t tixel(int16_t fd);

#endif
