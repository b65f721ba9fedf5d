/* Linux: a name buffer holds the longest path the system takes (PATH_MAX). */
#ifndef PLAT_H
#define PLAT_H
#include <stddef.h>
namespace tixel
{
constexpr size_t NAMEBUF = 4096;
}
#endif
