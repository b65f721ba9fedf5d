/*
 * The bitmap's colours from a palette file or from the resident palette
 * driver, each widened from 4-bit levels through the intensity table.
 */
#ifndef PALETTE_PALETTE_H
#define PALETTE_PALETTE_H

#include <stdint.h>

#include "bitmap/bitmap.h"
#include "io/array.h"
#include "io/io.h"
#include "io/services.h"

namespace tixel
{

/* 8-bit colour component for each level 0..15. */
extern const array<uint8_t, 16> intensity;

/* Colour-table offsets of the components within an entry. */
constexpr uint8_t BLUE = 0, GREEN = 1, RED = 2;

/*
 * Complete name with ".rgb" when it has no dot, open it and read the
 * colour table from it into colours: success, or failure after it has
 * been reported.
 */
exitcode readrgb(const char *name, colourtable &colours);

/*
 * Read 48 levels, red, green and blue for colours 0 to 15, one byte per
 * request, into colours: 0, or -1 with syserr as the failed read left it
 * (0 at a plain end of file, 22 for a level above 15).  The entries read
 * before a failure keep their new colours.
 */
int16_t readpalette(int16_t fd, colourtable &colours);

/* The segment of the resident palette driver's block data, or 0 when no block carries its signature. */
uint16_t findresident();

/* The driver's 16 colours into colours: 0, or -1 (nothing changed) when there is no driver. */
int16_t drivercolours(colourtable &colours);

/* What residentpalette says when there is no driver. */
extern const char drivermissing[];

/* Copy the driver's 16 colours into colours: success, or failure after "Regident palette not found". */
exitcode residentpalette(colourtable &colours);

} // namespace tixel

#endif
