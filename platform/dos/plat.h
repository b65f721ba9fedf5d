/*
 * MS-DOS: a name buffer of 128 bytes holds any path DOS takes, with room to
 * spare, and a slash begins an option, as DOS's own commands have it; "-"
 * is no name at all, but an option.  The planes, the text layer and DOS's
 * memory are the machine's own, there all along: getting them ready is
 * nothing, and costs TIXEL.COM no call.  Nothing here is DOS's machine
 * code, which the platform's own files keep (int21.h, ports.h).
 */
#ifndef PLAT_H
#define PLAT_H
#include <stddef.h>
#include <stdint.h>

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

inline int16_t textready()
{
    return 0;
}

/* The text layer and the BIOS's work area are memory like any other. */
int16_t farread(uint16_t seg, uint16_t ofs, uint8_t *dst, uint16_t n);
inline int16_t screenread(uint16_t seg, uint16_t ofs, uint8_t *dst, uint16_t n)
{
    return farread(seg, ofs, dst, n);
}
} // namespace tixel
#endif
