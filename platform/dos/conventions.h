/*
 * MS-DOS's conventions, for every DOS program's plat.h: a name buffer of
 * 128 bytes holds any path DOS takes, with room to spare, and a slash
 * begins an option, as DOS's own commands have it; "-" is no name at all,
 * but an option.  DOS's memory is the machine's own, there all along:
 * getting it ready is nothing, and costs TIXEL.COM no call.
 */
#ifndef PLATFORM_DOS_CONVENTIONS_H
#define PLATFORM_DOS_CONVENTIONS_H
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

inline int16_t memoryready()
{
    return 0;
}

int16_t farread(uint16_t seg, uint16_t ofs, uint8_t *dst, uint16_t n);
} // namespace tixel
#endif
