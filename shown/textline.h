/*
 * The text layer's pixels of one screen line, drawn from its text row as
 * the row's reading left it: in C++ (shown/textline.cpp), and in assembly
 * for TIXELR (platform/dos/textline.S), which must draw each line fast and
 * in little memory.  Definitions for the preprocessor, too, so that the
 * assembly takes the layout from here.
 */
#ifndef SHOWN_TEXTLINE_H
#define SHOWN_TEXTLINE_H

/* Where the line's drawing finds a monitor's set-up (checked in shown.cpp). */
#define MONITORLINES20 0
#define MONITORSIMPLE 1
#define MONITORCOLS40 2

/*
 * The cells of a row, each its code word and attribute; in the attribute
 * the blink bit is taken for CELLRIGHT.  Text colour GRB is colour index
 * TEXTINK + GRB, after the graphics colours.
 */
#define ROWCELLS 80
#define CELLBYTES 3
#define CELLRIGHT 0x02
#define TEXTINK 16

#ifndef __ASSEMBLER__

#include <stdint.h>

#include "shown/shown.h"

namespace tixel
{

/*
 * A cell as the lines draw it: its code word, and its attribute with
 * CELLRIGHT set where it shows the right half of the character begun in
 * the cell before it shown (the blink bit: the monitor's blinking is no
 * picture's).
 */
struct cell {
    uint16_t code;
    uint8_t attr;
} __attribute__((packed));
static_assert(sizeof(cell) == CELLBYTES, "as the assembly steps through them");

/* The text row the lines are drawn from, as shown.cpp reads it once a row; in 40 columns every other cell. */
extern cell cells[ROWCELLS];

/* The text layer's pixels of screen line y over out, from the row in cells. */
void textline(const monitor &m, int16_t y, uint8_t *out);

} // namespace tixel

#endif

#endif
