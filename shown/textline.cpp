/*
 * A line of the picture the monitor shows, its graphics and then its text
 * layer: the reference, which Linux and the unit tests run.  TIXELR links
 * platform/dos/textline.S instead, the same rules cell for cell, fast and
 * in the memory it has.
 */
#include "shown/textline.h"

#include "bitmap/screen256.h"
#include "capture/capture.h"
#include "io/hardware.h"
#include "io/pc98.h"

namespace tixel
{

void textline(const monitor &m, int16_t y, uint8_t *out)
{
    const int16_t cellh = m.rowlines;
    /*
     * A row higher than the glyphs' 16 lines has blank lines above them and
     * below, one more above where they are odd: 2 and 2 in the 20-line mode,
     * at 480 lines 2 and 1, or 4 and 4 in the 20-line mode.
     */
    const int16_t line = (int16_t)(y % cellh - (cellh - 15) / 2);
    const bool glyphs = line >= 0 && line < 16;
    /*
     * The underline falls on every sixteenth line of the screen, 4 pixels
     * right of its cell: the right half of its own cell and the left half
     * of the next, each in that cell's colour.
     */
    const bool under = (y & 15) == 15;
    uint8_t before = 0;
    /* In 40 columns each pixel is drawn twice. */
    const int16_t step = m.cols40 ? 2 : 1;

    for (int16_t c = 0; c < ROWCELLS; c += step) {
        const uint16_t w = cells[c].code;
        const uint8_t attr = cells[c].attr, colour = m.ink[attr >> 5];
        uint8_t g = 0, *px = out + 8 * c;
        if (!(attr & CELLRIGHT) && m.simple && attr & ATTRVLINE) {
            /*
             * Blocks of the code byte, 4 lines high from the cell's top: block
             * k takes bit k on the left, bit 4 + k on the right (a fifth, in
             * 20-line mode, bit 4 alone).  A two-byte code draws none.
             */
            const int16_t k = (int16_t)(y % cellh / 4);
            if (attr & ATTRSHOW && !(w >> 8))
                g = (uint8_t)(((w >> k << 4 | w >> k >> 4) & 0x11) * 15);
        } else if (glyphs && attr & ATTRSHOW) {
            g = glyphline(w, (uint8_t)(attr & CELLRIGHT ? line : line | CGLEFT));
        }
        if (attr & ATTRREVERSE)
            g = (uint8_t)~g;
        if (!m.simple && attr & ATTRVLINE)
            g |= 0x08;
        if (under) {
            g |= (uint8_t)((before & ATTRUNDERLINE ? 0xF0 : 0) | (attr & ATTRUNDERLINE ? 0x0F : 0));
            before = attr;
        }
        for (; g; g = (uint8_t)(g << 1), px += step) /* left to right, up to the last pixel set */
            if (g & 0x80)
                px[0] = px[step - 1] = colour;
    }
}

/* The graphics' pixels of screen line y into out. */
static void graphline(const monitor &m, int16_t y, uint8_t *out)
{
    int16_t from = y;

    const bool halves = !m.colours256 && m.lines < graphlines::all;

    if (!m.graphics || (halves && (y & 1))) {
        __builtin_memset(out, m.ink[0], SCREENW);
        return;
    }
    if (m.colours256) {
        vramread(page256(m.page, m.height) + (uint32_t)SCREENW * (uint16_t)y, out, SCREENW);
        return;
    }
    if (halves)
        from = (int16_t)(y / 2 + (m.lines == graphlines::upper ? 0 : SCREENH / 2));
    /* The plane lines into the line's first half, the row packed from them into its second, then spread. */
    if (!m.fourth)
        __builtin_memset(out + 3 * PLANELINE, 0, PLANELINE);
    const int16_t back = showpage(m.page);
    readplanes((uint16_t)(from * PLANELINE), out, m.fourth ? 4 : 3);
    cpupage(back);
    packrow(out, out + SCREENW / 2);
    spreadrow(out);
}

void drawline(const monitor &m, int16_t y, uint8_t *out)
{
    graphline(m, y, out);
    if (m.text)
        textline(m, y, out);
}

} // namespace tixel
