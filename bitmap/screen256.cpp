/*
 * Whether the screen is in the 256-colour mode, and with how many lines:
 * the reference, which Linux and the unit tests run.  Both DOS programs
 * link platform/dos/banks.S instead, the same rule in less of their memory.
 */
#include "bitmap/screen256.h"

#include "io/hardware.h"
#include "io/pc98.h"

namespace tixel
{

int16_t screen256()
{
    uint8_t regs = 0xFF;

    (void)screenread(REGSEG, REGTEST, &regs, 1);
    if (regs != 0)
        return 0;
    portout(MODEREAD, READ256);
    if ((portin(MODEREAD) & 0x81) != 1)
        return 0;
    portout(MODEREAD, READ480);
    int16_t lines = SCREENH;
    if ((portin(MODEREAD) & 0x81) == 1 && (portin(SCANRATE) & 0x81) == 1)
        lines = TALLESTH;
    return lines;
}

} // namespace tixel
