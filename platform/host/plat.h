/*
 * Linux: a name buffer holds the longest path the system takes (PATH_MAX),
 * and a word that begins with a slash is such a path, not an option.
 */
#ifndef PLAT_H
#define PLAT_H
#include <stddef.h>
namespace tixel
{
constexpr size_t NAMEBUF = 4096;
constexpr bool SLASHOPT = false;
} // namespace tixel
#endif
