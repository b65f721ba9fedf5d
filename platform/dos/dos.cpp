/*
 * The platform on MS-DOS and the PC-98 itself: files through int 21h, the
 * planes and the memory control blocks through far reads, the mode
 * register through its port.
 */
#include "io/platform.h"
#include "platform/dos/doserror.h"
#include "platform/dos/int21.h"

namespace tixel
{

int16_t syserr;

int16_t dosfail(int32_t r)
{
    syserr = indicator((uint16_t)-r);
    return -1;
}

int16_t dcreate(const char *name)
{
    int32_t r = doscreate(name);

    /*
     * DOS answers 3 when the directory is missing and 5 when the file may
     * not be written, or is a directory.  DOSBox answers 2 for all of
     * these; when the name is there, it was access that was denied.
     */
    if (r == -2 && dosattr(name) >= 0)
        r = -5;
    return r < 0 ? dosfail(r) : (int16_t)r;
}

int16_t dopen(const char *name)
{
    int32_t r = dosopen(name, 0);

    return r < 0 ? dosfail(r) : (int16_t)r;
}

int16_t dread(int16_t fd, uint8_t &byte)
{
    int32_t r = dosread(fd, &byte, 1);

    if (r < 0) {
        syserr = BADHANDLE; /* whatever DOS said: the read failed */
        return -1;
    }
    return (int16_t)r;
}

int32_t dwrite(int16_t fd, const void *buf, uint16_t n)
{
    int32_t r = doswrite(fd, buf, n);

    return r < 0 ? dosfail(r) : r;
}

int32_t dseek(int16_t fd, int32_t offset, seekfrom origin)
{
    int32_t r = dosseek(fd, offset, (uint8_t)origin);

    return r < 0 ? dosfail(r) : r;
}

int16_t dclose(int16_t fd)
{
    int32_t r = dosclose(fd); /* AX holds nothing of use when it succeeds */

    return r < 0 ? dosfail(r) : 0;
}

void dputs(int16_t fd, const char *s)
{
    uint16_t n = 0;

    while (s[n])
        n++;
    (void)doswrite(fd, s, n); /* nowhere left to say it if this fails */
}

void dputnl(int16_t fd)
{
    (void)doswrite(fd, "\r\n", 2);
}

void portout(uint16_t port, uint8_t value)
{
    outbyte(port, value);
}

void planeread(uint16_t seg, uint16_t ofs, uint8_t *dst)
{
    fargetw(seg, ofs, dst, 40); /* a plane line, 80 bytes as 16-bit transfers */
}

/* The CG window: the code word's high and low byte, the line (20h: left half), then the glyph's byte. */
constexpr uint16_t CGHIGH = 0xA1, CGLOW = 0xA3, CGLINE = 0xA5, CGDATA = 0xA9;
/* The page the monitor shows and the page the CPU reaches at the plane windows: 0 or 1 where they read back.
 */
constexpr uint16_t SHOWNPAGE = 0xA4, CPUPAGE = 0xA6;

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
                 : "r"((uint16_t)0xE000)
                 : "memory");
    return after == (uint8_t)~before;
}

uint16_t mcbfirst()
{
    return dosfirstmcb();
}

int16_t farread(uint16_t seg, uint16_t ofs, uint8_t *dst, uint16_t n)
{
    /* Real mode reaches every segment; only a copy that would wrap inside its segment is refused. */
    if ((uint32_t)ofs + n > 0x10000)
        return -1;
    farget(seg, ofs, dst, n);
    return 0;
}

} // namespace tixel
