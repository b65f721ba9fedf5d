/* MS-DOS: a name buffer of 128 bytes holds any path DOS takes, with room to spare. */
#ifndef PLAT_H
#define PLAT_H
#include <stddef.h>
namespace tixel
{
constexpr size_t NAMEBUF = 128;
}
#endif
