/*
 * Linux: a name buffer holds the longest path the system takes (PATH_MAX),
 * a word that begins with a slash is such a path, not an option, and the
 * name "-" is standard output.
 */
#ifndef PLAT_H
#define PLAT_H
#include <stddef.h>
#include <stdint.h>
namespace tixel
{
constexpr size_t NAMEBUF = 4096;
constexpr bool SLASHOPT = false;
constexpr bool LINUXTEXTS = true;
constexpr bool DASHOUT = true;
constexpr bool TELLDRAWN = false;

/* A memory image holds the chain as it was dumped: there is no upper memory link to switch. */
inline int16_t linkupper()
{
    return 0;
}

inline void putlink(int16_t)
{
}
} // namespace tixel
#endif
