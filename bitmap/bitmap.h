/*
 * The output file: a 4-bit Windows bitmap, its 118-byte header kept in
 * memory, and the step that writes the whole file.
 */
#ifndef BITMAP_H
#define BITMAP_H

#include <stdint.h>

enum {
    FILEHDR = 14, /* BITMAPFILEHEADER */
    INFOHDR = 40, /* BITMAPINFOHEADER */
    COLOURS = 16, /* RGBQUAD entries of a 4-bit bitmap */
    HDRSIZE = FILEHDR + INFOHDR + COLOURS * 4,
    BFSIZE = 2, /* offsets of the fields other steps change */
    BIWIDTH = 18,
    BIHEIGHT = 22,
    COLOURTABLE = FILEHDR + INFOHDR, /* entry k: blue, green, red, reserved at 54 + 4k */
};

/* Byte for byte the first 118 bytes of every output file, little-endian. */
extern uint8_t bmpheader[HDRSIZE];

/* Write the 118 bytes of bmpheader with one raw write: 0, or -1 with syserr set. */
int16_t bmphder(int16_t fd);

/*
 * Complete name with ".bmp" when it has no dot, create or empty the file,
 * write header and rows, patch the real length into bfSize and close:
 * 0, or 3 after the failure has been reported.
 */
int16_t writebmp(const char *name);

#endif
