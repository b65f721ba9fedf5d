/*
 * The raw write, the one write of a capture's bytes, which TIXELR's
 * resident part keeps.
 */
#include "io/indicator.h"
#include "io/io.h"
#include "io/services.h"

namespace tixel
{

int16_t rawwrite(int16_t fd, const void *buf, uint16_t n)
{
    int32_t r = dwrite(fd, buf, n);

    if (r == n)
        return 0;
    if (r >= 0)
        syserr = DISKFULL; /* DOS writes what fits and says nothing more: the disk is full */
    return -1;
}

} // namespace tixel
