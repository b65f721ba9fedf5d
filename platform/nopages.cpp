/*
 * The page registers where there are none to switch, on the host's images
 * and the unit tests' fake: the page on display is what its port reads
 * (FFh, no readback, from an image; what a test scripts on the fake), and
 * the plane windows stay on the planes there are.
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
