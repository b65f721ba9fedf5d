/*
 * The PC-98's hardware for the picture the monitor shows: the glyphs of
 * the character generator through the CG window, and the graphics page
 * on display made the CPU's while its planes are read.
 */
#include "io/pc98.h"
#include "io/platform.h"
#include "platform/dos/ports.h"

namespace tixel
{

uint8_t glyphline(uint16_t code, uint8_t line)
{
    outbyte(CGHIGH, (uint8_t)(code >> 8));
    outbyte(CGLOW, (uint8_t)code);
    outbyte(CGLINE, line);
    return inbyte(CGDATA);
}

uint8_t shownpage()
{
    return inbyte(SHOWNPAGE);
}

int16_t showpage(uint8_t page)
{
    asm volatile("cli");
    if (page > 1)
        return -1; /* no page registers to read back */
    const uint8_t cpu = inbyte(CPUPAGE);
    outbyte(CPUPAGE, page);
    return cpu;
}

void cpupage(int16_t back)
{
    if (back >= 0)
        outbyte(CPUPAGE, (uint8_t)back);
    asm volatile("sti");
}

} // namespace tixel
