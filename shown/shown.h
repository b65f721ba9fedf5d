/*
 * What the monitor shows: the text layer over the graphics page on
 * display, in the line mode the BIOS has set, as an 8-bit bitmap of the
 * whole screen whose colour table holds the 16 graphics colours and then
 * the 8 text colours.
 */
#ifndef SHOWN_SHOWN_H
#define SHOWN_SHOWN_H

#include <stdint.h>

#include "bitmap/bitmap.h"
#include "capture/capture.h"

namespace tixel
{

constexpr int16_t TEXTCOLOURS = 8;                      /* GRB 0 to 7, after the graphics colours */
constexpr int16_t SHOWNCOLOURS = COLOURS + TEXTCOLOURS; /* entries of the colour table */
constexpr int16_t SHOWNHDR = COLOURTABLE + SHOWNCOLOURS * 4;
constexpr int32_t SHOWNSIZE = SHOWNHDR + (int32_t)SCREENW * SCREENH;

/* The 150-byte header of such a picture, the colours of the graphics as a palette gave them. */
struct shownheader {
    array<uint8_t, COLOURTABLE> fields;
    colourtable colours;
    array<uint8_t, TEXTCOLOURS * 4> text;
};
static_assert(sizeof(shownheader) == SHOWNHDR, "no padding: the header goes out as it lies in memory");

/* The header with the graphics colours of h (shown/header.cpp: a loader makes it, and keeps none of it). */
shownheader showncolours(const header &h);

/*
 * Which plane lines the monitor shows: the BIOS's line mode, 0:0597h bits
 * 1-0, as it stands; from all on (11 too) all 400.
 */
enum class graphlines : uint8_t {
    lower = 0, /* 200 lines: screen line 2n shows plane line 200 + n, the odd lines black */
    upper = 1, /* 200 lines: screen line 2n shows plane line n, the odd lines black */
    all = 2,   /* 400 lines, each screen line its plane line */
};

/*
 * How the monitor is set up, as far as it can be known: the BIOS keeps
 * the text lines, simple graphics, 40 columns, whether the graphics are
 * shown and the line mode in its work area, the page registers which
 * page is on display; whether the text layer is shown, whether the
 * fourth plane is there, where the text layer starts and the screen's
 * lines the caller knows.
 */
struct monitor {
    uint8_t rowlines; /* the lines of a text row: 16, 20 in the 20-line mode; at 480 lines 19 and 24 */
    bool simple;      /* attribute bit 4 draws simple graphics, not a vertical line */
    bool cols40;      /* cells 0, 2, 4 ... of each row shown, each twice as wide */
    bool graphics;    /* the graphics layer is shown */
    graphlines lines; /* which plane lines the monitor shows */
    bool text;        /* the text layer is shown */
    bool fourth;      /* plane E000h is there (16-colour mode): bit 3 of each pixel */
    uint8_t page;   /* the graphics page on display as the picture begins; above 1, the windows as they are */
    uint16_t start; /* where the text layer starts, a byte of its memory: bit 0 ignored, and it wraps */
    uint8_t ink[TEXTCOLOURS]; /* the colour index of each text colour; ink[0] is also the black of hidden
                                 graphics */
    bool colours256; /* the graphics are the 256-colour mode's, a byte a pixel: no planes, no line mode */
    int16_t height;  /* the screen's lines: 400, or 480 on a 256-colour screen of 480 lines */
};

/*
 * The BIOS's part of the monitor's set-up, read from its work area, and
 * the page on display now; the text layer shown where there is a work area
 * to read, fourth set, start 0, the text colours 16 + GRB, after the
 * 16 graphics colours, and planes of 400 lines, not the 256-colour mode's
 * bytes.
 */
monitor biosmonitor();

/*
 * The byte of the text memory where the text row shown on screen line y
 * begins.  The first display area, from m.start, takes the first 400
 * lines; the second, the rest of a 480-line screen, begins at the text
 * memory's start, as the BIOS leaves it, its rows counted on from the
 * first's, so that the row its first line cuts shows its lower lines.
 * Bit 0 is clear, and the text memory's 8 KiB wrap.
 */
uint16_t textat(const monitor &m, int16_t y);

/*
 * Screen line y as the monitor shows it: 640 colour indices into out,
 * each a text colour's ink where the text layer draws, otherwise the
 * graphics' index, or ink[0] (black) where the graphics are not shown.
 */
void shownline(const monitor &m, int16_t y, uint8_t *out);

/*
 * The picture, bottom line first, one line a write: 0, or -1 with syserr
 * set.  It and shown256 are shown/picture.cpp's and shown256.cpp's,
 * the reference; TIXELR links platform/dos/textline.S and shown256.S.
 */
int16_t shown(int16_t fd, const monitor &m, uint8_t *line);

/*
 * The picture of a 256-colour screen of m.height lines, m.colours256 set and,
 * at 480 lines, its text rows made as high as they are there, headers and
 * colour table included, through line (640 bytes), its headers
 * header256's: text colour GRB is text's entry GRB (blue,
 * green, red, 0, each level 0 or 255).  The colour table is the palette
 * registers', but for the text colours: each takes an entry that holds
 * exactly its colour, else one that no pixel of the page on display uses,
 * set to its colour, else the nearest (the least sum of the three levels'
 * differences) of the entries the pixels use or another text colour holds
 * exactly.  m.ink comes out as chosen: 0, or -1 with syserr set.
 */
int16_t shown256(int16_t fd, monitor &m, uint8_t *line, const uint8_t *text);

/*
 * Complete name with ".bmp" when it has no dot, create or empty the file,
 * write header h and the picture the monitor shows, set up as m (on a
 * 256-colour screen, with its own header), and close: success, or failure
 * after it has been reported.
 */
exitcode writeshown(const char *name, monitor m, const shownheader &h);

} // namespace tixel

#endif
