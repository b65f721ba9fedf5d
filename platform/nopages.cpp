/*
 * The page registers where there are none to switch, on the host's images:
 * the page on display is what its port reads (FFh, no readback), and the
 * plane windows stay on the planes there are.  The unit tests' fake has
 * its own, which log what they are asked.
 */
#include "io/hardware.h"
#include "io/pc98.h"

namespace tixel
{

uint8_t shownpage()
{
    return portin(SHOWNPAGE);
}

int16_t showpage(uint8_t)
{
    return -1;
}

void cpupage(int16_t)
{
}

} // namespace tixel
