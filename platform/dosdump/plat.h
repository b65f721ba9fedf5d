/*
 * TIXELD on MS-DOS (platform/dos/conventions.h): DOS's services as the
 * other programs have them, and the PC-98's hardware served from the dump
 * being drawn rather than the machine's (fromdump.cpp), every function of
 * io/hardware.h out of line.  A dump drawn is told, a line each.
 */
#ifndef PLAT_H
#define PLAT_H
#include "platform/dos/conventions.h"

namespace tixel
{
constexpr bool TELLDRAWN = true;
} // namespace tixel
#endif
