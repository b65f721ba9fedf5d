/*
 * TIXEL.COM and TIXELR on MS-DOS (platform/dos/conventions.h), on the
 * PC-98's own hardware.  The planes and the text layer are the machine's,
 * there all along: getting them ready is nothing, and costs TIXEL.COM no
 * call.  Nothing here is DOS's machine code, which the platform's own
 * files keep (int21.h, ports.h).
 */
#ifndef PLAT_H
#define PLAT_H
#include "platform/dos/conventions.h"

namespace tixel
{
constexpr bool TELLDRAWN = false;

inline int16_t screenready()
{
    return 0;
}

inline int16_t textready()
{
    return 0;
}

/* The text layer and the BIOS's work area are memory like any other. */
inline int16_t screenread(uint16_t seg, uint16_t ofs, uint8_t *dst, uint16_t n)
{
    return farread(seg, ofs, dst, n);
}
} // namespace tixel
#endif
