/*
 * MS-DOS: a name buffer of 128 bytes holds any path DOS takes, with room to
 * spare, and a slash begins an option, as DOS's own commands have it.  The
 * planes and DOS's memory are the machine's own, there all along: getting
 * them ready is nothing, and costs TIXEL.COM no call.
 */
#ifndef PLAT_H
#define PLAT_H

#include <stdint.h>

enum { NAMEBUF = 128, SLASHOPT = 1 };

inline int16_t screenready(void)
{
    return 0;
}

inline int16_t memoryready(void)
{
    return 0;
}

#endif
