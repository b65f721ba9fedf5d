/*
 * Whether the screen is in the 256-colour mode, and with how many lines,
 * in a file of its own: every capture of TIXELR's asks it, and only the
 * plain one captures the mode through packed().
 */
#include "bitmap/packed.h"

#include "io/pc98.h"
#include "io/platform.h"

namespace tixel
{

/* Port 9A0h's readback of a mode's flag: bit 0, and bit 7 clear, as FFh from a port that is not there is no
 * readback. */
static uint8_t modeflag(uint8_t index)
{
    portout(MODEREAD, index);
    return portin(MODEREAD) & 0x81;
}

int16_t packedscreen()
{
    uint8_t regs = 0xFF;

    (void)screenread(REGSEG, REGTEST, &regs, 1);
    if (regs != 0 || modeflag(READ256) != 1)
        return 0;
    /* 480 lines at 31 kHz: each of the two readbacks exactly bit 0. */
    return modeflag(READ480) + (portin(SCANRATE) & 0x81) == 2 ? TALLESTH : SCREENH;
}

} // namespace tixel
