/*
 * The capture of a rectangle of the planes in chunks of rows: the
 * reference, which Linux and the unit tests run.  TIXEL.COM links
 * platform/dos/chunks.S instead, the same steps in less of its memory.
 */
#include "capture/capture.h"

#include "io/hardware.h"
#include "io/io.h"
#include "io/pc98.h"

namespace tixel
{

/* One static area: the packed rows of a chunk, then the four plane copies of the line being taken. */
static uint8_t area[CHUNKBYTES + 4 * PLANELINE];
static uint8_t *const chunkbuf = area;
static uint8_t *const planebuf = area + CHUNKBYTES;

static_assert(sizeof area == 32320, "a chunk of 100 whole rows and one line of four planes");

int16_t tixel(int16_t fd, const rect &r)
{
    const int16_t linebytes = r.linebytes();
    int16_t ofs = r.vramofs(), lines = r.lines;

    portout(MODEPORT, MODE16);
    /* At most 400 lines: four chunks or fewer. */
    do {
        uint8_t *fill = chunkbuf;
        for (int16_t left = CHUNKLINES; left > 0 && lines > 0; left--, lines--) {
            readplanes((uint16_t)ofs, planebuf, 4);
            ofs -= PLANELINE;
            packline(planebuf, planebuf + PLANELINE, planebuf + 2 * PLANELINE, planebuf + 3 * PLANELINE,
                     linebytes, fill);
            fill += 4 * linebytes;
        }
        if (rawwrite(fd, chunkbuf, (uint16_t)(fill - chunkbuf)) < 0)
            return -1;
    } while (lines > 0);
    return 0;
}

} // namespace tixel
