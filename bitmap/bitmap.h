/*
 * The output file: a Windows bitmap, 4-bit from the planes with its
 * 118-byte header made from the rectangle and the colours, or 8-bit from
 * a 256-colour screen (bitmap/screen256.h), and the step that writes the
 * whole file of either.
 */
#ifndef BITMAP_BITMAP_H
#define BITMAP_BITMAP_H

/*
 * For the assembly too: the bytes of the two headers, before the colour
 * table, and where in them the fields lie that say a picture's length,
 * its width and its lines (COLOURTABLE, BFSIZE, BIWIDTH and BIHEIGHT
 * below).
 */
#define FIELDBYTES 54
#define FIELDSIZE 2
#define FIELDWIDTH 18
#define FIELDHEIGHT 22

#ifndef __ASSEMBLER__

#include <stdint.h>

#include "capture/capture.h"
#include "io/array.h"
#include "io/io.h"
#include "io/services.h"

namespace tixel
{

constexpr int16_t FILEHDR = 14;             /* BITMAPFILEHEADER */
constexpr int16_t INFOHDR = 40;             /* BITMAPINFOHEADER */
constexpr int16_t COLOURS = 16;             /* RGBQUAD entries of a 4-bit bitmap */
constexpr int16_t COLOURTABLE = FIELDBYTES; /* entry k: blue, green, red, reserved at 54 + 4k */
static_assert(COLOURTABLE == FILEHDR + INFOHDR, "the two headers, then the colour table");
constexpr int16_t HDRSIZE = COLOURTABLE + COLOURS * 4;

/* Little-endian fields, least significant byte first. */
constexpr void put16(uint8_t *p, uint16_t v)
{
    p[0] = (uint8_t)v;
    p[1] = (uint8_t)(v >> 8);
}

constexpr void put32(uint8_t *p, uint32_t v)
{
    put16(p, (uint16_t)v);
    put16(p + 2, (uint16_t)(v >> 16));
}

/* The offsets of the fields that are not 0, and of those that change from file to file. */
constexpr int16_t BFTYPE = 0, BFSIZE = FIELDSIZE, BFOFFBITS = 10;
constexpr int16_t BISIZE = 14, BIWIDTH = FIELDWIDTH, BIHEIGHT = FIELDHEIGHT, BIPLANES = 26, BIBITCOUNT = 28,
                  BICLRUSED = 46;

/* The fields before the colour table: BITMAPFILEHEADER, BITMAPINFOHEADER. */
using bmpfields = array<uint8_t, COLOURTABLE>;

/*
 * The fields of a bitmap of width by height pixels (at most 65,535 each,
 * so that the high halves stay 0), bits to a pixel, rows bottom up, and a
 * colour table of colours entries: bfSize as the rows of that size make
 * it, biClrUsed 0 when the table holds every colour a pixel can have, and
 * every field not set here 0: the reserved words, no compression, no
 * image size or resolution.
 */
constexpr bmpfields bmpinfo(int16_t bits, int16_t colours, uint16_t width, uint16_t height)
{
    bmpfields f{};
    const uint32_t offbits = (uint32_t)COLOURTABLE + 4 * (uint32_t)colours;
    const uint32_t rowbytes = ((uint32_t)width * (uint32_t)bits + 31) / 32 * 4; /* rows padded to 4 bytes */

    f[BFTYPE] = 'B';
    f[BFTYPE + 1] = 'M';
    put32(&f[BFSIZE], offbits + rowbytes * height);
    put32(&f[BFOFFBITS], offbits); /* the rows follow the colour table */
    put32(&f[BISIZE], INFOHDR);
    put16(&f[BIWIDTH], width);
    put16(&f[BIHEIGHT], height); /* positive: the rows go bottom up */
    put16(&f[BIPLANES], 1);
    put16(&f[BIBITCOUNT], (uint16_t)bits);
    put32(&f[BICLRUSED], colours == 1 << bits ? 0 : (uint32_t)colours);
    return f;
}

/* The colour table as the file holds it: blue, green, red and a reserved 0 for each colour. */
using colourtable = array<uint8_t, COLOURS * 4>;

/* The header, byte for byte the first 118 bytes of the file, little-endian. */
struct header {
    bmpfields fields;
    colourtable colours;
};
static_assert(sizeof(header) == HDRSIZE, "no padding: the header goes out as it lies in memory");

/*
 * The header a run starts from: a whole screen, its bfSize too, and the
 * built-in colours.  With these bit 0 of a pixel turns blue on, bit 1 red
 * and bit 2 green; entries 8 to 15 repeat 0 to 7, so the fourth plane
 * shows only through a palette.  A run takes a copy, a palette changes
 * its colours, and the write puts in the rectangle.
 */
extern const header bmpheader;

/*
 * Put the width and height of r into h and write it with one raw write:
 * 0, or -1 with syserr set.  Its bfSize says a whole screen until the
 * length is patched on disk.
 */
int16_t bmphder(int16_t fd, const rect &r, header &h);

/* What an output name without a dot is completed with: ".bmp", but nothing for the "-" of standard output. */
constexpr const char *bmpext(const char *name)
{
    return isstdout(name) ? "" : ".bmp";
}

/*
 * Complete name with bmpext(), create or empty the file, write header h
 * and the rows of region, cut to the screen's lines, patch the real length
 * into bfSize (a pipe's header says it at once) and close: success, or
 * failure after it has been reported.
 */
exitcode writebmp(const char *name, const rect &region, header &h);

} // namespace tixel

#endif

#endif
