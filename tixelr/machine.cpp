/*
 * TIXELR's colours read from the machine (-m): resident with every load,
 * right behind the rest of the resident part, though only a load that
 * chose them calls them.
 */
#include "bitmap/bitmap.h"
#include "io/pc98.h"
#include "io/platform.h"
#include "palette/palette.h"
#include "platform/dos/int21.h"
#include "platform/dos/ports.h"
#include "tixelr/resident.h"

using namespace tixel;

/*
 * The colours the palette registers hold, into colours; in the 8-colour
 * mode, whose palette is the digital one, the built-in colours.  Where the index register does not read
 * back, nothing is written and the colours stay those of the load.  The
 * index is put back as it was, with interrupts off while it is not.
 */
void machinecolours(colourtable &colours)
{
    static const uint8_t ports[3] = {PALBLUE, PALGREEN, PALRED}; /* the table's order */

    if (!fourthplane()) {
        for (int16_t i = 0; i < COLOURS * 4; i++)
            colours[i] = eightcolours[i % (TEXTCOLOURS * 4)];
        return;
    }
    asm volatile("cli");
    const uint8_t index = inbyte(PALINDEX);
    if (index < COLOURS) {
        for (int16_t i = 0; i < COLOURS * 4; i++) {
            if (i % 4 == 0)
                outbyte(PALINDEX, (uint8_t)(i / 4));
            if (i % 4 < 3)
                colours[i] = intensity[inbyte(ports[i % 4]) & 15];
        }
        outbyte(PALINDEX, index);
    }
    asm volatile("sti");
}
