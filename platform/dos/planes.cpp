/*
 * The PC-98's graphics planes for every capture: the plane windows read
 * far, the graphics controller's ports, and whether the fourth plane is
 * there.
 */
#include "io/pc98.h"
#include "io/platform.h"
#include "platform/dos/ports.h"

namespace tixel
{

void portout(uint16_t port, uint8_t value)
{
    outbyte(port, value);
}

uint8_t portin(uint16_t port)
{
    return inbyte(port);
}

void planeread(uint16_t seg, uint16_t ofs, uint8_t *dst)
{
    fargetw(seg, ofs, dst, 40); /* a plane line, 80 bytes as 16-bit transfers */
}

/*
 * Whether the fourth plane is there: in the 8-colour mode E000h reads FFh
 * and drops writes.  A byte is changed, read back and restored, with
 * interrupts off, so that no one else sees it changed.
 */
bool fourthplane()
{
    uint8_t before, after;

    asm volatile("pushfw\n\t"
                 "cli\n\t"
                 "pushw %%es\n\t"
                 "movw %w2, %%es\n\t"
                 "movb %%es:0, %0\n\t"
                 "movb %0, %1\n\t"
                 "notb %1\n\t"
                 "movb %1, %%es:0\n\t"
                 "movb %%es:0, %1\n\t"
                 "movb %0, %%es:0\n\t"
                 "popw %%es\n\t"
                 "popfw"
                 : "=&q"(before), "=&q"(after)
                 : "r"((uint16_t)PLANE3SEG)
                 : "memory");
    return after == (uint8_t)~before;
}

} // namespace tixel
