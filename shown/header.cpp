/*
 * The header of the picture the monitor shows, apart from its drawing:
 * TIXELR's loader makes it once, and its resident part keeps the drawing
 * alone.
 */
#include "shown/shown.h"

namespace tixel
{

shownheader showncolours(const header &h)
{
    shownheader s{bmpinfo(8, SHOWNCOLOURS, SCREENW, SCREENH), h.colours, {}};

    /* Text colour GRB (G bit 2, R bit 1, B bit 0, each all or nothing) is built-in colour GRB. */
    for (int16_t i = 0; i < TEXTCOLOURS * 4; i++)
        s.text[i] = bmpheader.colours[i];
    return s;
}

} // namespace tixel
