#include "shown/shown.h"

#include "io/io.h"
#include "io/pc98.h"
#include "io/platform.h"

namespace tixel
{

static_assert(SHOWNHDR == 150 && SHOWNSIZE == 256150, "14 + 40 + 24 * 4, then a byte a pixel");
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "a word's first byte in memory is its lowest");

/* The text layer: 80 cells a row, a code word at A000h:2n and an attribute at A200h:2n. */
constexpr int16_t CELLS = 80;
/* The text memory's cells; a row past its end goes on at its start.  The last 16 hold the memory switches. */
constexpr uint16_t TEXTCELLS = 4096, SWITCHCELLS = 16;

/* Attribute bits: shown (0 is secret), reverse, underline, vertical line; G, R, B above them. */
constexpr uint8_t SHOW = 0x01, REVERSE = 0x04, UNDERLINE = 0x08, VLINE = 0x10;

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
    m.lines20 = bios[0] & LINES20;
    m.simple = bios[0] & SIMPLEGRAPHICS;
    m.cols40 = bios[0] & COLS40;
    m.graphics = bios[GRAPHMODE - TEXTMODE] & GRAPHSHOWN;
    m.lines = (graphlines)(bios[LINEMODE - TEXTMODE] & 3);
    m.fourth = true;
    m.page = shownpage();
    m.start = 0;
    return m;
}

/*
 * One screen line's plane bytes, then the codes and attributes of its text
 * row: the graphics are drawn before the text row is read, so one buffer
 * serves both.
 */
static uint8_t scratch[4 * PLANELINE];
static uint8_t *const codes = scratch, *const attrs = scratch + 2 * CELLS;
static_assert(4 * PLANELINE == 4 * CELLS, "a text row's codes and attributes fill a line of four planes");

/*
 * A row that runs past the end of the text memory goes on at its start.
 * The attribute bytes of the memory's last 16 cells are the memory
 * switches: the monitor shows those cells blank, as with attribute 0.
 */
static void textrow(const monitor &m, int16_t row)
{
    uint16_t at = (uint16_t)(m.start + row * 2 * CELLS) & (2 * TEXTCELLS - 2);

    __builtin_memset(attrs, 0, 2 * CELLS);
    for (uint16_t c = 0; c < 2 * CELLS; at = 0) {
        uint16_t n = (uint16_t)(2 * TEXTCELLS - at), shown = (uint16_t)(2 * (TEXTCELLS - SWITCHCELLS) - at);
        if (n > 2 * CELLS - c)
            n = (uint16_t)(2 * CELLS - c);
        (void)screenread(CODESEG, at, codes + c, n);
        if (at < 2 * (TEXTCELLS - SWITCHCELLS))
            (void)screenread(ATTRSEG, at, attrs + c, shown < n ? shown : n);
        c = (uint16_t)(c + n);
    }
}

static uint16_t code(int16_t cell)
{
    uint16_t w;

    __builtin_memcpy(&w, codes + 2 * cell, 2);
    return w;
}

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
 * Whether the character whose left half is in cell c takes the next cell
 * shown, step cells on, for its right half.  JIS rows 28h to 2Bh are one
 * cell wide.  Past the row's last cell the answer is never used: the
 * bytes there, the row's first attributes, may be compared as they are.
 */
static bool twocells(int16_t c, int16_t step)
{
    const uint16_t w = code(c);
    const uint8_t lo = w & 0x7F;

    if (lo >= 0x28 - JISROW && lo <= 0x2B - JISROW)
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
    bool rightnext = false; /* the next cell shown shows the right half of the character begun before it */
    /*
     * In 40 columns the monitor shows every other cell, each pixel twice:
     * the cells shown make a row of their own, the rules the same.
     */
    const int16_t step = m.cols40 ? 2 : 1;

    textrow(m, row);
    for (int16_t c = 0; c < CELLS; c += step) {
        uint8_t g = 0, *px = out + 8 * c;
        const bool right = rightnext; /* this cell shows the right half of the character before it */
        if (!right)
            w = code(c);
        /* A right half takes its left half's code and, but in the paired rows, its attribute too. */
        if (!right || pairedrow(w & 0x7F))
            attr = attrs[2 * c];
        const uint8_t half = right ? 0 : CGLEFT, colour = (uint8_t)(BLACK + (attr >> 5));
        /* Simple graphics: a cell of its own, whatever its code; a right half stays a half. */
        const bool block = !right && m.simple && attr & VLINE;
        rightnext = !right && !block && w >> 8 && twocells(c, step);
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

/* The graphics' pixels of screen line y into out. */
static void graphline(const monitor &m, int16_t y, uint8_t *out)
{
    int16_t from = y;

    const bool halves = m.lines < graphlines::all;

    if (!m.graphics || (halves && (y & 1))) {
        __builtin_memset(out, BLACK, SCREENW);
        return;
    }
    if (halves)
        from = (int16_t)(y / 2 + (m.lines == graphlines::upper ? 0 : SCREENH / 2));
    if (!m.fourth)
        __builtin_memset(scratch + 3 * PLANELINE, 0, PLANELINE);
    const int16_t back = showpage(m.page);
    readplanes((uint16_t)(from * PLANELINE), scratch, m.fourth ? 4 : 3);
    cpupage(back);
    /*
     * The row packed into the line's second half, then each byte's two
     * pixels from the left: they only overwrite bytes already read.
     */
    uint8_t *const packed = out + SCREENW / 2;
    packrow(scratch, packed);
    for (int16_t i = 0; i < SCREENW / 2; i++) {
        const uint8_t two = packed[i];
        out[2 * i] = (uint8_t)(two >> 4);
        out[2 * i + 1] = (uint8_t)(two & 15);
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

exitcode writeshown(const char *name, const monitor &m, const shownheader &h)
{
    static uint8_t line[SCREENW];
    int16_t fd = openname(name, ".bmp", dcreate);

    if (fd < 0)
        return exitcode::failure;
    if (rawwrite(fd, &h, SHOWNHDR) < 0) {
        report("bmphder");
        return exitcode::failure;
    }
    /* A whole screen of a byte a pixel: the header's length is right as it stands. */
    if (shown(fd, m, line) < 0) {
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
