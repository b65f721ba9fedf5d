/*
 * The picture the monitor shows of a 256-colour screen: its colour table
 * with the text colours' entries, then its lines: the reference, which
 * the unit tests run.  TIXELR links platform/dos/shown256.S instead,
 * the same steps, in the memory it has.
 */
#include "bitmap/screen256.h"
#include "io/hardware.h"
#include "shown/shown.h"

namespace tixel
{

/*
 * The text colours' entries of a 256-colour picture into m.ink, through
 * buf (640 bytes): which of them are to be set to their colours, a bit
 * each.  Half by half of the palette, colour by colour over each half,
 * the nearest entry: an exact one, used or not, is taken at once, and
 * only the entries the pixels use or a text colour has taken count
 * otherwise, so that no text colour comes to lie on an entry set to
 * another.  Then an entry no pixel uses, nor a text colour exactly, for
 * each text colour not exact, while there is one.  Text colour t's
 * levels are text's (blue, green, red), each 0 or 255: a level's
 * difference from them is the level or 255 less it.
 */
static uint8_t inks(monitor &m, uint8_t *buf, const uint8_t *text)
{
    uint8_t used[COLOURS256 / 8] = {}, set = 0;
    uint16_t far[TEXTCOLOURS];
    const auto isused = [&used](int16_t e) { return used[e >> 3] & 1 << (e & 7); };
    const auto take = [&used](int16_t e) { used[e >> 3] = (uint8_t)(used[e >> 3] | 1 << (e & 7)); };

    if (m.graphics)
        for (int16_t y = 0; y < m.height; y++) {
            vramread(page256(m.page, m.height) + (uint32_t)SCREENW * (uint16_t)y, buf, SCREENW);
            for (int16_t x = 0; x < SCREENW; x++)
                take(buf[x]);
        }
    __builtin_memset(far, 0xFF, sizeof far);
    for (int16_t half = 0; half < 2; half++) {
        vrampalette(buf, half);
        for (int16_t t = 0; t < TEXTCOLOURS; t++)
            for (int16_t i = 0; i < COLOURS256 / 2; i++) {
                const int16_t e = (int16_t)(half * (COLOURS256 / 2) + i);
                uint16_t d = 0;
                for (int16_t c = 0; c < 3; c++)
                    d = (uint16_t)(d + (buf[4 * i + c] ^ text[4 * t + c]));
                if (d >= far[t] || (d != 0 && !isused(e)))
                    continue;
                far[t] = d;
                m.ink[t] = (uint8_t)e;
                if (d == 0)
                    take(e);
            }
    }
    for (int16_t t = 0, e = 0; t < TEXTCOLOURS; t++) {
        if (far[t] == 0)
            continue;
        while (e < COLOURS256 && isused(e))
            e++;
        if (e < COLOURS256) {
            m.ink[t] = (uint8_t)e++;
            set = (uint8_t)(set | 1 << t);
        }
    }
    return set;
}

int16_t shown256(int16_t fd, monitor &m, uint8_t *line, const uint8_t *text)
{
    m.colours256 = true;
    /* At 480 lines the BIOS makes a text row 19 lines high, 24 in the 20-line mode (0:053Bh says so too). */
    if (m.height != SCREENH)
        m.rowlines = (uint8_t)(m.rowlines + m.rowlines / 4 - 1);
    const uint8_t set = inks(m, line, text);

    if (table256(fd, anyscreen.within(m.height), line, {set, m.ink, text}) < 0)
        return -1;
    return shown(fd, m, line);
}

} // namespace tixel
