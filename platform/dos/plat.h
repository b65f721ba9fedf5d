/*
 * MS-DOS: a name buffer of 128 bytes holds any path DOS takes, with room to
 * spare, and a slash begins an option, as DOS's own commands have it; "-"
 * is no name at all, but an option.  The
 * planes and DOS's memory are the machine's own, there all along: getting
 * them ready is nothing, and costs TIXEL.COM no call.
 */
#ifndef PLAT_H
#define PLAT_H
#include <stddef.h>
#include <stdint.h>

#include "platform/dos/int21.h"

namespace tixel
{
constexpr size_t NAMEBUF = 128;
constexpr bool SLASHOPT = true;
constexpr bool LINUXTEXTS = false;
constexpr bool DASHOUT = false;

/* A file a DOS program writes is always one it can seek in: a device, CON say, takes the seeks too. */
inline bool streamed(int16_t)
{
    return false;
}

inline int16_t screenready()
{
    return 0;
}

inline int16_t memoryready()
{
    return 0;
}

/* The text layer and the character generator are the machine's own too, in its memory and ports. */
inline int16_t textready()
{
    return 0;
}

/* DOS's upper memory link, switched on when found off: the link as found, or minus the error without it. */
inline int16_t linkupper()
{
    const int32_t found = dosumblinked();

    if (found == 0)
        dosumblink(1);
    return (int16_t)found;
}

/* The link switched off again where linkupper() switched it on. */
inline void putlink(int16_t found)
{
    if (found == 0)
        dosumblink(0);
}

/* A port write or read is one instruction: inline, where the call would cost more. */
inline void portout(uint16_t port, uint8_t value)
{
    outbyte(port, value);
}

inline uint8_t portin(uint16_t port)
{
    return inbyte(port);
}

int16_t farread(uint16_t seg, uint16_t ofs, uint8_t *dst, uint16_t n);
inline int16_t screenread(uint16_t seg, uint16_t ofs, uint8_t *dst, uint16_t n)
{
    return farread(seg, ofs, dst, n);
}
} // namespace tixel
#endif
