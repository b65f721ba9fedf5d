/*
 * The bitmap's colours from a palette file or from the resident palette
 * driver, each widened from 4-bit levels through the intensity table.
 */
#ifndef PALETTE_H
#define PALETTE_H

#include <stdint.h>

/* 8-bit colour component for each level 0..15. */
extern const uint8_t intensity[16];

/*
 * Complete name with ".rgb" when it has no dot, open it and read the
 * colour table from it: 0, or 3 after the failure has been reported.
 */
int16_t readrgb(const char *name);

/*
 * Read 48 levels, red, green and blue for colours 0 to 15, one byte per
 * request, into the colour table of bmpheader: 0, or -1 with syserr as the
 * failed read left it (0 at a plain end of file, 22 for a level above 15).
 */
int16_t readpalette(int16_t fd);

/* The segment of the resident palette driver's block data, or 0 when no block carries its signature. */
uint16_t findresident(void);

/* Copy the driver's 16 colours into the colour table: 0, or 3 after "Regident palette not found". */
int16_t residentpalette(void);

#endif
