/*
 * Reading the PC-98 graphics screen: the rectangle to capture, the packing
 * of the four planes into 4-bit pixels, and the capture that writes the rows.
 */
#ifndef CAPTURE_CAPTURE_H
#define CAPTURE_CAPTURE_H

/*
 * For the assembly too: the pixels of a screen line (the bytes of a
 * 256-colour one, of a line of the picture the monitor shows), the lines
 * of a screen of planes (and of the 256-colour mode's but at 480 lines),
 * and of the tallest screen.
 */
#define SCREENPIXELS 640
#define SCREENLINES 400
#define TALLESTLINES 480

/* Where the assembly finds a rectangle's edges and sizes (checked below). */
#define RECTX1 0
#define RECTY1 2
#define RECTWIDTH 4
#define RECTLINES 6

#ifndef __ASSEMBLER__

#include <stddef.h>
#include <stdint.h>

#include "io/array.h"
#include "io/hardware.h"
#include "io/pc98.h"

namespace tixel
{

constexpr int16_t SCREENW = SCREENPIXELS;
constexpr int16_t SCREENH = SCREENLINES;
/* The lines of the tallest screen, the 256-colour mode's at 480 lines; the planes always have 400. */
constexpr int16_t TALLESTH = TALLESTLINES;
constexpr int16_t PLANELINE = SCREENW / 8; /* bytes of one screen line in a plane */
static_assert(PLANELINE == PLANELINEBYTES, "the planes' line as the assembly knows it");
constexpr int16_t CHUNKLINES = 100; /* rows gathered before each write */
constexpr uint16_t CHUNKBYTES = CHUNKLINES * PLANELINE * 4;

/*
 * A rectangle of the screen: its left edge x1, a multiple of 8 from 0 to
 * 632, its top edge y1, its width in pixels and its height in lines, with
 * x1 + width <= 640 and y1 + lines <= 400, or 480 before within() has cut
 * it to its screen.  The capture takes whole plane bytes, so a row holds
 * linebytes() of them, pixels past the right edge included.
 */
struct rect {
    int16_t x1, y1, width, lines;

    /*
     * The rectangle on a screen of height lines: its edges below the
     * screen's last line moved onto it, as a region option's are clamped.
     */
    constexpr rect within(int16_t height) const
    {
        const int16_t end = (int16_t)(y1 + lines), top = y1 < height ? y1 : (int16_t)(height - 1);
        return {x1, top, width, (int16_t)((end < height ? end : height) - top)};
    }

    /* Plane bytes taken from each screen line, 1 to 80.  (The edges are never negative.) */
    constexpr int16_t linebytes() const
    {
        return (int16_t)((uint16_t)(width + 7) / 8);
    }
    /* The offset in every plane of the rectangle's bottom left byte, where the capture begins. */
    constexpr int16_t vramofs() const
    {
        return (int16_t)((uint16_t)x1 / 8 + PLANELINE * (y1 + lines - 1));
    }
};

/* The plane windows, in the order of the pixel bits they give. */
inline constexpr array<uint16_t, 4> planeseg = {{PLANE0SEG, PLANE1SEG, PLANE2SEG, PLANE3SEG}};

/*
 * Copy screen line ofs (its offset in the planes) of the first n plane
 * windows, 80 bytes each, to buf one after another: all four, or three
 * where E000h is no plane.
 */
static inline void readplanes(uint16_t ofs, uint8_t *buf, int16_t n)
{
    for (int16_t p = 0; p < n; p++)
        planeread(planeseg[p], ofs, buf + p * PLANELINE);
}

static_assert(offsetof(rect, x1) == RECTX1 && offsetof(rect, y1) == RECTY1 &&
                  offsetof(rect, width) == RECTWIDTH && offsetof(rect, lines) == RECTLINES,
              "the rectangle as the assembly finds it");

/*
 * The whole screen of planes; and what a run captures unless a region
 * option says otherwise, every line of any screen, which the capture cuts
 * to its own.
 */
constexpr rect wholescreen = {0, 0, SCREENW, SCREENH};
constexpr rect anyscreen = {0, 0, SCREENW, TALLESTH};
static_assert(wholescreen.linebytes() == 80 && wholescreen.vramofs() == 31920, "the whole screen");
static_assert(anyscreen.within(SCREENH).lines == SCREENH && rect{0, 450, 8, 30}.within(SCREENH).y1 == 399 &&
                  rect{0, 450, 8, 30}.within(SCREENH).lines == 1,
              "cut as a region option is clamped");

/*
 * Pack byte columns 0..n-1 of the four planes (A800h, B000h, B800h,
 * E000h) into 4n bytes of pixels, two to a byte, leftmost in the high
 * nibble; plane A800h gives bit 0 of a pixel and E000h bit 3.
 */
void packline(const uint8_t *a, const uint8_t *b, const uint8_t *g, const uint8_t *e, int16_t n,
              uint8_t *out);

/*
 * The same packing without a table, by swapping bits between the planes'
 * words: the reference for TIXELR's platform/dos/packsmall.S, whose
 * resident part has no room for packline's tables.
 */
void packsmall(const uint8_t *a, const uint8_t *b, const uint8_t *g, const uint8_t *e, int16_t n,
               uint8_t *out);

/*
 * One screen line's row from its four plane lines, one after another at
 * planes: packsmall of all 80 columns.  TIXELR's is platform/dos/packsmall.S.
 */
void packrow(const uint8_t *planes, uint8_t *out);

/*
 * The row packed into the second half of a screen line's 640 bytes at
 * line, spread over all of them from the left, a byte a pixel.  TIXELR's
 * is platform/dos/packsmall.S.
 */
void spreadrow(uint8_t *line);

/*
 * Capture rectangle r into fd, bottom line first, in chunks of up to 100
 * rows: 0, or -1 with syserr set when a write failed.
 */
int16_t tixel(int16_t fd, const rect &r);

} // namespace tixel

#endif

#endif
