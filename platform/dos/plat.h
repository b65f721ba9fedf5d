/*
 * MS-DOS: a name buffer of 128 bytes holds any path DOS takes, with room to
 * spare, and a slash begins an option, as DOS's own commands have it.  The
 * planes and DOS's memory are the machine's own, there all along: getting
 * them ready is nothing, and costs TIXEL.COM no call.
 */
#ifndef PLAT_H
#define PLAT_H
#include <stddef.h>
#include <stdint.h>
namespace tixel
{
constexpr size_t NAMEBUF = 128;
constexpr bool SLASHOPT = true;

inline int16_t screenready()
{
    return 0;
}

inline int16_t memoryready()
{
    return 0;
}

/* The text layer and the character generator are the machine's own too. */
inline int16_t textready()
{
    return 0;
}
} // namespace tixel
#endif
