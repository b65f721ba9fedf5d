/*
 * What TIXELD's hardware from a dump needs before the first dump: its
 * memory beyond our own 64 KiB (fromdump.cpp).
 */
#ifndef PLATFORM_DOSDUMP_FROMDUMP_H
#define PLATFORM_DOSDUMP_FROMDUMP_H

#include <stdint.h>

namespace tixel
{

/* Make sure the block DOS gave us holds the far memory the dumps are served from: 0, or -1 after the report.
 */
int16_t dumpspace();

} // namespace tixel

#endif
