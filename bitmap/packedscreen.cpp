/*
 * Whether the screen is in the 256-colour mode, in a file of its own:
 * every capture of TIXELR's asks it, and only the plain one captures the
 * mode through packed().
 */
#include "bitmap/packed.h"

#include "io/pc98.h"
#include "io/platform.h"

namespace tixel
{

bool packedscreen()
{
    uint8_t regs = 0xFF;

    (void)screenread(REGSEG, REGTEST, &regs, 1);
    if (regs != 0)
        return false;
    portout(MODEREAD, READ256);
    /* Bit 0 set and bit 7 clear: FFh from a port that is not there is no readback. */
    return (portin(MODEREAD) & 0x81) == 1;
}

} // namespace tixel
