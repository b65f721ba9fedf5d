/*
 * The platform on MS-DOS: the system error indicator, the calls of DOS's
 * that a capture makes once its file is open, writing and closing, what
 * a failed create means, and the far reads of DOS's memory control blocks.  All of it stays in
 * TIXELR's resident part; the calls before a capture are files.cpp's, the
 * PC-98's own hardware planes.cpp's and display.cpp's.
 */
#include "io/platform.h"
#include "platform/dos/doserror.h"
#include "platform/dos/int21.h"
#include "platform/dos/ports.h"

namespace tixel
{

int16_t syserr;

int16_t dosfail(int32_t r)
{
    syserr = indicator((uint16_t)-r);
    return -1;
}

int16_t createfail(int32_t r, const char *name)
{
    if (r == -2 && (!name || dosattr(name) >= 0))
        r = -5;
    return dosfail(r);
}

int32_t dwrite(int16_t fd, const void *buf, uint16_t n)
{
    int32_t r = doswrite(fd, buf, n);

    return r < 0 ? dosfail(r) : r;
}

int16_t dclose(int16_t fd)
{
    int32_t r = dosclose(fd); /* AX holds nothing of use when it succeeds */

    return r < 0 ? dosfail(r) : 0;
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
