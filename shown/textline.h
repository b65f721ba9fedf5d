/*
 * One screen line of the picture the monitor shows, its graphics and the
 * text layer drawn from its text row as the row's reading left it: in C++
 * (shown/textline.cpp), and in assembly for TIXELR (platform/dos/textline.S),
 * which must draw each line fast and in little memory.  Both find the
 * monitor and the cells laid out as shown/layout.h says.
 */
#ifndef SHOWN_TEXTLINE_H
#define SHOWN_TEXTLINE_H

#include <stdint.h>

#include "shown/layout.h"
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
 * The picture of them all is shown() (shown/shown.h, shown/picture.cpp).
 */
void drawline(const monitor &m, int16_t y, uint8_t *out);
void textline(const monitor &m, int16_t y, uint8_t *out);

} // namespace tixel

#endif
