/*
 * The unit tests' platform takes DOS's name buffers and option prefixes, so
 * that their limits are tested, and every text of the error report, Linux's too.
 */
#ifndef PLAT_H
#define PLAT_H
#include <stddef.h>
namespace tixel
{
constexpr size_t NAMEBUF = 128;
constexpr bool SLASHOPT = true;
constexpr bool LINUXTEXTS = true;
constexpr bool DASHOUT = false;
constexpr bool TELLDRAWN = false;
} // namespace tixel
#endif
