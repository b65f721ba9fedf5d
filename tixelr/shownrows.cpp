/*
 * TIXELR's picture of what the monitor shows (-v): resident only when the
 * load chose it, behind the rest of the resident part.
 */
#include "io/io.h"
#include "io/platform.h"
#include "shown/shown.h"
#include "tixelr/resident.h"

using namespace tixel;

/* One screen line of colour indices: the planes' capture's buffers, which this picture does not use. */
extern uint8_t work[];

int16_t shownrows(int16_t fd, int16_t lines)
{
    monitor m = biosmonitor();

    m.text = textshown;
    m.fourth = fourthplane();
    m.start = textstart;
    /* A 256-colour screen has headers and colours of its own, and 400 lines or 480. */
    if (lines) {
        m.height = lines;
        return shown256(fd, m, work, &eightcolours[0]);
    }
    /* The headers and the graphics colours as the capture's palette left them, then the text's. */
    if (rawwrite(fd, &shothdr, sizeof shothdr) < 0 || rawwrite(fd, &eightcolours, sizeof eightcolours) < 0)
        return -1;
    return shown(fd, m, work);
}
