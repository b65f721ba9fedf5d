/*
 * The output file: a 4-bit Windows bitmap, its 118-byte header made from
 * the rectangle and the colours, and the step that writes the whole file.
 */
#ifndef BITMAP_BITMAP_H
#define BITMAP_BITMAP_H

#include <stdint.h>

#include "capture/capture.h"
#include "io/array.h"
#include "io/io.h"

namespace tixel
{

constexpr int16_t FILEHDR = 14; /* BITMAPFILEHEADER */
constexpr int16_t INFOHDR = 40; /* BITMAPINFOHEADER */
constexpr int16_t COLOURS = 16; /* RGBQUAD entries of a 4-bit bitmap */
constexpr int16_t HDRSIZE = FILEHDR + INFOHDR + COLOURS * 4;
constexpr int16_t COLOURTABLE = FILEHDR + INFOHDR; /* entry k: blue, green, red, reserved at 54 + 4k */

/* Offsets of the fields that change from file to file. */
constexpr int16_t BFSIZE = 2;
constexpr int16_t BIWIDTH = 18;
constexpr int16_t BIHEIGHT = 22;

/* The colour table as the file holds it: blue, green, red and a reserved 0 for each colour. */
using colourtable = array<uint8_t, COLOURS * 4>;

/* The header, byte for byte the first 118 bytes of the file, little-endian. */
struct header {
    array<uint8_t, COLOURTABLE> fields; /* BITMAPFILEHEADER, BITMAPINFOHEADER */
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

/*
 * Complete name with ".bmp" when it has no dot, create or empty the file,
 * write header h and the rows of r, patch the real length into bfSize and
 * close: success, or failure after it has been reported.
 */
exitcode writebmp(const char *name, const rect &r, header &h);

} // namespace tixel

#endif
