/*
 * One screen line of the picture the monitor shows, its graphics and the
 * text layer drawn from its text row as the row's reading left it: in C++
 * (shown/textline.cpp), and in assembly for TIXELR (platform/dos/textline.S),
 * which must draw each line fast and in little memory.  Definitions for
 * the preprocessor, too, so that the assembly takes the layout from here,
 * its picture of a 256-colour screen (platform/dos/shown256.S) too.
 */
#ifndef SHOWN_TEXTLINE_H
#define SHOWN_TEXTLINE_H

/* Where the line's drawing finds a monitor's set-up (checked in shown.cpp). */
#define MONITORROWLINES 0
#define MONITORSIMPLE 1
#define MONITORCOLS40 2
#define MONITORGRAPHICS 3
#define MONITORLINES 4
#define MONITORTEXT 5
#define MONITORFOURTH 6
#define MONITORPAGE 7
#define MONITORSTART 8
#define MONITORINK 10
#define MONITOR256 18
#define MONITORHEIGHT 20

/*
 * The cells of a row, each its code word and attribute; in the attribute
 * the blink bit is taken for CELLRIGHT.
 */
#define ROWCELLS 80
#define TEXTCELLS 4096 /* in the text memory; a row past its end goes on at its start */
#define CELLBYTES 3
#define CELLRIGHT 0x02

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

/* The text row at byte at of the text memory (textat) into cells (shown.cpp), as its lines are drawn from it.
 */
void textrow(const monitor &m, uint16_t at);

/*
 * Screen line y into out: its graphics, then the text layer's pixels over
 * them (textline, from the row in cells) where the text layer is shown.
 * The picture of them all is shown() (shown/shown.h).
 */
void drawline(const monitor &m, int16_t y, uint8_t *out);
void textline(const monitor &m, int16_t y, uint8_t *out);

} // namespace tixel

#endif

#endif
