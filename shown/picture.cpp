/*
 * The picture the monitor shows, bottom line first, each text row read
 * once, each line drawn by drawline (shown/textline.cpp) and written: the
 * reference, which Linux and the unit tests run.  TIXELR links shown() of
 * platform/dos/textline.S instead, the same steps.
 */
#include "shown/shown.h"

#include "io/io.h"
#include "shown/textline.h"

namespace tixel
{

int16_t shown(int16_t fd, const monitor &m, uint8_t *line)
{
    uint16_t at = 1; /* odd: no row's yet */

    /* Each text row is read once, as the first of its lines to come: its bottom line, or an area's last. */
    for (int16_t y = m.height; y-- > 0;) {
        if (m.text && textat(m, y) != at)
            textrow(m, at = textat(m, y));
        drawline(m, y, line);
        if (rawwrite(fd, line, SCREENW) < 0)
            return -1;
    }
    return 0;
}

} // namespace tixel
