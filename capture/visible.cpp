#include "capture/visible.h"

#include "io/io.h"
#include "io/pc98.h"
#include "io/platform.h"

namespace tixel
{

static_assert(SHOWNHDR == 150 && SHOWNSIZE == 256150, "14 + 40 + 24 * 4, then a byte a pixel");

/* The text layer: 80 cells a row, a code word at A000h:2n and an attribute at A200h:2n. */
constexpr int16_t CELLS = 80;

/* Attribute bits: shown (0 is secret), reverse, underline, vertical line; G, R, B above them. */
constexpr uint8_t SHOW = 0x01, REVERSE = 0x04, UNDERLINE = 0x08, VLINE = 0x10;

shownheader showncolours(const header &h)
{
    shownheader s{bmpinfo(8, SHOWNCOLOURS, SCREENW, SCREENH), h.colours, {}};

    /* Text colour GRB (G bit 2, R bit 1, B bit 0, each all or nothing) is built-in colour GRB. */
    for (int16_t i = 0; i < TEXTCOLOURS * 4; i++)
        s.text[i] = bmpheader.colours[i];
    return s;
}

monitor biosmonitor()
{
    /* The BIOS's work area from the text mode to the line mode; without it, 25 lines and 400 shown. */
    uint8_t bios[LINEMODE - TEXTMODE + 1] = {};
    monitor m;

    bios[GRAPHMODE - TEXTMODE] = GRAPHSHOWN;
    bios[LINEMODE - TEXTMODE] = 2;
    (void)screenread(0, TEXTMODE, bios, sizeof bios);
    m.lines20 = bios[0] & LINES20;
    m.simple = bios[0] & SIMPLEGRAPHICS;
    m.cols40 = bios[0] & COLS40;
    m.graphics = bios[GRAPHMODE - TEXTMODE] & GRAPHSHOWN;
    m.height = bios[LINEMODE - TEXTMODE] & 3;
    m.text = true;
    m.fourth = true;
    return m;
}

int32_t fontofs(uint16_t code, uint8_t line)
{
    const int16_t hi = code >> 8 & 0x7F, lo = code & 0x7F, row = line & 15;

    /* A high byte of 80h (bit 7 with no row) is a blank character of two cells. */
    if ((code >> 8) == 0)
        return 0x800 + 16 * (code & 0xFF) + row;
    if (lo == 0 || hi < 0x20)
        return -1;
    const int32_t at = 0x1800 + (int32_t)(lo - 1) * 3072 + (hi - 0x20) * 32 + (line & CGLEFT ? 0 : 16) + row;
    return at < FONTSIZE ? at : -1;
}

/*
 * One screen line's plane bytes, then the codes and attributes of its text
 * row: the graphics are drawn before the text row is read, so one buffer
 * serves both.
 */
static uint8_t scratch[4 * PLANELINE];
static uint8_t *const codes = scratch, *const attrs = scratch + 2 * CELLS;
static_assert(4 * PLANELINE == 4 * CELLS, "a text row's codes and attributes fill a line of four planes");

static void textrow(int16_t row)
{
    if (screenread(CODESEG, (uint16_t)(row * 2 * CELLS), codes, 2 * CELLS) < 0 ||
        screenread(ATTRSEG, (uint16_t)(row * 2 * CELLS), attrs, 2 * CELLS) < 0)
        __builtin_memset(scratch, 0, sizeof scratch); /* no text layer to read: blank */
}

static uint16_t code(int16_t cell)
{
    return (uint16_t)(codes[2 * cell] | codes[2 * cell + 1] << 8);
}

/*
 * JIS rows whose characters take the next cell only when it holds the
 * same code, bit 7 of each byte aside, and draw it with its own attribute.
 */
static bool pairedrow(uint8_t lo)
{
    return (lo >= 0x0C && lo <= 0x0F) || lo >= 0x56;
}

/*
 * Whether the character whose left half is in cell c takes the next cell
 * shown, step cells on, for its right half.  JIS rows 28h to 2Bh are one
 * cell wide.  Past the row's last cell the answer is never used: the
 * bytes there, the row's first attributes, may be compared as they are.
 */
static bool twocells(int16_t c, int16_t step)
{
    const uint16_t w = code(c);
    const uint8_t lo = w & 0x7F;

    if (lo >= 0x08 && lo <= 0x0B)
        return false;
    if (pairedrow(lo))
        return ((code(c + step) ^ w) & 0x7F7F) == 0;
    return true;
}

/* The text layer's pixels of screen line y over out. */
static void textline(const monitor &m, int16_t y, uint8_t *out)
{
    const int16_t cellh = m.lines20 ? 20 : 16, row = y / cellh;
    /* In 20-line mode a cell has two blank lines above its 16 glyph lines and two below. */
    const int16_t line = (int16_t)(y % cellh - (m.lines20 ? 2 : 0));
    const bool glyphs = line >= 0 && line < 16;
    /*
     * The underline falls on every sixteenth line of the screen, 4 pixels
     * right of its cell: the right half of its own cell and the left half
     * of the next, each in that cell's colour.
     */
    const bool under = (y & 15) == 15;
    uint8_t attr = 0, before = 0;
    uint16_t w = 0;
    bool right = false; /* the cell shows the right half of the character in the cell shown before it */
    /*
     * In 40 columns the monitor shows every other cell, each pixel twice:
     * the cells shown make a row of their own, the rules the same.
     */
    const int16_t step = m.cols40 ? 2 : 1;

    textrow(row);
    for (int16_t c = 0; c < CELLS; c += step) {
        uint8_t g = 0, *px = out + 8 * c;
        if (!right)
            w = code(c);
        /* A right half takes its left half's code and, but in the paired rows, its attribute too. */
        if (!right || pairedrow(w & 0x7F))
            attr = attrs[2 * c];
        const uint8_t half = right ? 0 : CGLEFT, colour = (uint8_t)(BLACK + (attr >> 5));
        /* Simple graphics: a cell of its own, whatever its code; a right half stays a half. */
        const bool block = !right && m.simple && attr & VLINE;
        right = !right && !block && w >> 8 && twocells(c, step);
        if (block) {
            /*
             * Blocks of the code byte, 4 lines high from the cell's top: block
             * k takes bit k on the left, bit 4 + k on the right (a fifth, in
             * 20-line mode, bit 4 alone).  A two-byte code draws none.
             */
            const int16_t k = (int16_t)(y % cellh / 4);
            if (attr & SHOW && !(w >> 8))
                g = (uint8_t)(((w >> k << 4 | w >> k >> 4) & 0x11) * 15);
        } else if (glyphs && attr & SHOW) {
            g = glyphline(w, (uint8_t)(line | half));
        }
        if (attr & REVERSE)
            g = (uint8_t)~g;
        if (!m.simple && attr & VLINE)
            g |= 0x08;
        if (under) {
            g |= (uint8_t)((before & UNDERLINE ? 0xF0 : 0) | (attr & UNDERLINE ? 0x0F : 0));
            before = attr;
        }
        for (; g; g = (uint8_t)(g << 1), px += step) /* left to right, up to the last pixel set */
            if (g & 0x80)
                px[0] = px[step - 1] = colour;
    }
}

/* spread[4v .. 4v + 3]: the four bits of v, leftmost first, each at bit 0 of its own byte. */
static constexpr array<uint8_t, 64> spreads()
{
    array<uint8_t, 64> t{};

    for (int16_t v = 0; v < 16; v++)
        for (int16_t j = 0; j < 4; j++)
            t[4 * v + j] = (uint8_t)(v >> (3 - j) & 1);
    return t;
}
static constexpr array<uint8_t, 64> spread = spreads();

/* Four pixels of the plane bits v as one word: a shift by up to 3 keeps each bit in its byte, whatever the
 * byte order. */
static uint32_t four(uint8_t v)
{
    uint32_t w;

    __builtin_memcpy(&w, &spread[4 * v], 4);
    return w;
}

/* The graphics' pixels of screen line y into out. */
static void graphline(const monitor &m, int16_t y, uint8_t *out)
{
    int16_t from = y;

    if (!m.graphics || (!(m.height & 2) && (y & 1))) {
        __builtin_memset(out, BLACK, SCREENW);
        return;
    }
    if (!(m.height & 2))
        from = (int16_t)(y / 2 + (m.height ? 0 : SCREENH / 2));
    if (!m.fourth)
        __builtin_memset(scratch + 3 * PLANELINE, 0, PLANELINE);
    const int16_t back = showpage();
    readplanes((uint16_t)(from * PLANELINE), scratch, m.fourth ? 4 : 3);
    cpupage(back);
    for (int16_t k = 0; k < PLANELINE; k++) {
        uint32_t left = 0, right = 0;
        for (int16_t p = 0; p < 4; p++) {
            const uint8_t v = scratch[p * PLANELINE + k];
            left |= four(v >> 4) << p;
            right |= four(v & 15) << p;
        }
        __builtin_memcpy(out + 8 * k, &left, 4);
        __builtin_memcpy(out + 8 * k + 4, &right, 4);
    }
}

void shownline(const monitor &m, int16_t y, uint8_t *out)
{
    graphline(m, y, out);
    if (m.text)
        textline(m, y, out);
}

int16_t shown(int16_t fd, const monitor &m, uint8_t *line)
{
    for (int16_t y = SCREENH; y-- > 0;) {
        shownline(m, y, line);
        if (rawwrite(fd, line, SCREENW) < 0)
            return -1;
    }
    return 0;
}

} // namespace tixel
