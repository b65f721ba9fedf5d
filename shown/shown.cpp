#include "shown/shown.h"

#include <stddef.h>

#include "bitmap/screen256.h"
#include "io/hardware.h"
#include "io/io.h"
#include "io/pc98.h"
#include "io/services.h"
#include "shown/layout.h"
#include "shown/textline.h"

namespace tixel
{

static_assert(SHOWNHDR == 150 && SHOWNSIZE == 256150, "14 + 40 + 24 * 4, then a byte a pixel");
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "a word's first byte in memory is its lowest");

/* The text layer: 80 cells a row, a code word at A000h:2n and an attribute at A200h:2n. */
constexpr int16_t CELLS = ROWCELLS;

monitor biosmonitor()
{
    /* The BIOS's work area from the text mode to the line mode; without it, 25 lines and 400 shown. */
    uint8_t bios[LINEMODE - TEXTMODE + 1];
    monitor m;

    bios[0] = 0;
    bios[GRAPHMODE - TEXTMODE] = GRAPHSHOWN;
    bios[LINEMODE - TEXTMODE] = 2;
    /* Where there is no work area to read, there is no text layer either. */
    m.text = screenread(0, TEXTMODE, bios, sizeof bios) == 0;
    static_assert(LINES20 == 1, "the 20-line mode bit 0: 4 lines more a row");
    m.rowlines = (uint8_t)(16 + 4 * (bios[0] & LINES20));
    m.simple = bios[0] & SIMPLEGRAPHICS;
    m.cols40 = bios[0] & COLS40;
    m.graphics = bios[GRAPHMODE - TEXTMODE] & GRAPHSHOWN;
    m.lines = (graphlines)(bios[LINEMODE - TEXTMODE] & 3);
    m.fourth = true;
    m.page = shownpage();
    m.start = 0;
    for (int16_t t = 0; t < TEXTCOLOURS; t++)
        m.ink[t] = (uint8_t)(COLOURS + t);
    m.colours256 = false;
    m.height = SCREENH;
    return m;
}

uint16_t textat(const monitor &m, int16_t y)
{
    const int16_t row = (int16_t)(y / m.rowlines);
    const uint16_t at = y < SCREENH ? m.start + row * 2 * CELLS : (row - SCREENH / m.rowlines) * 2 * CELLS;

    return at & (2 * TEXTCELLS - 2);
}

cell cells[ROWCELLS];
static_assert(offsetof(monitor, rowlines) == MONITORROWLINES && offsetof(monitor, simple) == MONITORSIMPLE &&
                  offsetof(monitor, cols40) == MONITORCOLS40 &&
                  offsetof(monitor, graphics) == MONITORGRAPHICS &&
                  offsetof(monitor, lines) == MONITORLINES && offsetof(monitor, text) == MONITORTEXT &&
                  offsetof(monitor, fourth) == MONITORFOURTH && offsetof(monitor, page) == MONITORPAGE &&
                  offsetof(monitor, start) == MONITORSTART && offsetof(monitor, ink) == MONITORINK &&
                  offsetof(monitor, colours256) == MONITOR256 && offsetof(monitor, height) == MONITORHEIGHT,
              "the monitor as the assembly finds it");
static_assert((int)graphlines::lower == 0 && (int)graphlines::upper == 1 && (int)graphlines::all == 2,
              "the line modes as the assembly tells them");

/* A two-cell code word's low byte, bit 7 aside, is its JIS row (the JIS first byte) less this. */
constexpr uint8_t JISROW = 0x20;

/*
 * JIS rows whose characters take the next cell only when it holds the
 * same code, bit 7 of each byte aside, and draw it with its own attribute:
 * 2Ch to 2Fh, and 76h on.
 */
static bool pairedrow(uint8_t lo)
{
    return (lo >= 0x2C - JISROW && lo <= 0x2F - JISROW) || lo >= 0x76 - JISROW;
}

/*
 * Whether the character whose left half is code word w takes the next
 * cell shown, whose code word is next, for its right half.  JIS rows 28h
 * to 2Bh are one cell wide.
 */
static bool twocells(uint16_t w, uint16_t next)
{
    const uint8_t lo = w & 0x7F;

    if (lo >= 0x28 - JISROW && lo <= 0x2B - JISROW)
        return false;
    if (pairedrow(lo))
        return ((next ^ w) & 0x7F7F) == 0;
    return true;
}

/*
 * The text row at byte at into cells, a cell at a time.  A row that runs
 * past the end of the text memory goes on at its start.  The attribute bytes of the
 * memory's last 16 cells are the memory switches: the monitor shows those
 * cells blank, as with attribute 0.  Then the rules, in place: in 40
 * columns the monitor shows every other cell, and the cells shown make a
 * row of their own, the rules the same.
 */
void textrow(const monitor &m, uint16_t at)
{
    for (int16_t c = 0; c < CELLS; c++, at += 2) {
        at &= 2 * TEXTCELLS - 2;
        (void)screenread(CODESEG, at, (uint8_t *)&cells[c].code, 2);
        cells[c].attr = 0;
        if (at < 2 * (TEXTCELLS - SWITCHCELLS))
            (void)screenread(ATTRSEG, at, &cells[c].attr, 1);
    }

    const int16_t step = m.cols40 ? 2 : 1;
    uint8_t attr = 0;
    uint16_t w = 0;
    bool right = false; /* this cell shows the right half of the character before it */
    for (int16_t c = 0; c < CELLS; c += step) {
        if (!right)
            w = cells[c].code;
        /* A right half takes its left half's code and, but in the paired rows, its attribute too. */
        if (!right || pairedrow(w & 0x7F))
            attr = cells[c].attr;
        cells[c] = {w, (uint8_t)(right ? attr | CELLRIGHT : attr & ~CELLRIGHT)};
        /* Simple graphics: a cell of its own, whatever its code; a right half stays a half. */
        const bool block = m.simple && attr & ATTRVLINE;
        right = !right && !block && w >> 8 && c + step < CELLS && twocells(w, cells[c + step].code);
    }
}

void shownline(const monitor &m, int16_t y, uint8_t *out)
{
    if (m.text)
        textrow(m, textat(m, y));
    drawline(m, y, out);
}

exitcode writeshown(const char *name, monitor m, const shownheader &h)
{
    static uint8_t line[SCREENW];
    int16_t fd = openname(name, bmpext(name), dcreate);
    const int16_t lines = screen256();
    const bool bytes = lines != 0;

    if (fd < 0)
        return exitcode::failure;
    if (bytes)
        m.height = lines;
    if (!bytes && rawwrite(fd, &h, SHOWNHDR) < 0) {
        report("bmphder");
        return exitcode::failure;
    }
    /* A whole screen of a byte a pixel: the header's length is right as it stands. */
    if ((bytes ? shown256(fd, m, line, &h.text[0]) : shown(fd, m, line)) < 0) {
        report("tixel");
        return exitcode::failure;
    }
    if (dclose(fd) < 0) {
        report("writebmp");
        return exitcode::failure;
    }
    return exitcode::success;
}

} // namespace tixel
