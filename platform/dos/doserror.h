/*
 * What the DOS platform makes of DOS's error codes: the one conversion of
 * them into the system error indicator, for the platform's calls and for
 * TIXELR's own.  The table is portable, so that the host's tests hold it
 * to its texts too.
 */
#ifndef PLATFORM_DOS_DOSERROR_H
#define PLATFORM_DOS_DOSERROR_H

#include <stdint.h>

#include "io/indicator.h"

namespace tixel
{

/*
 * A DOS error code as the system error indicator, for every call that can
 * fail, the raw write included.  Function 3Dh on a directory answers 5,
 * and a file on a write-protected disk 13h; both are "Permission denied",
 * like the sharing and lock violations (20h, 21h) that a write to a region
 * another program holds meets.  An invalid drive (0Fh) is a path that is
 * not there.  Only the create of a new file (function 5Bh) answers 50h, a
 * name already there; it is tested apart, since as a case of the switch it
 * would stretch the compiler's lookup table from 32 codes to 79.  The codes
 * left are hardware failures, which the indicator has no value for:
 * "Unknown error".
 */
constexpr int16_t indicator(uint16_t code)
{
    if (code == 0x50) /* file exists */
        return FILEEXISTS;
    switch (code) {
    case 0x02: /* file not found */
    case 0x03: /* path not found */
    case 0x0F: /* invalid drive */
        return NOTFOUND;
    case 0x04: /* no handle left */
        return NOHANDLE;
    case 0x06: /* invalid handle */
        return BADHANDLE;
    case 0x05: /* access denied */
    case 0x13: /* write-protected disk */
    case 0x20: /* sharing violation */
    case 0x21: /* lock violation */
        return DENIED;
    default:
        return UNKNOWN;
    }
}

/* A failed call: -1, with the indicator set from the DOS error code (r is minus the code). */
int16_t dosfail(int32_t r);

/*
 * A failed create of name (functions 3Ch and 5Bh) the same way.  DOS
 * answers 3 when the directory is missing and 5 when access is denied: a
 * file that may not be written, a directory, a directory that takes no
 * new files.  DOSBox answers 2 for all of these: access was denied when
 * the name is there, or always for a caller that knows the directory is
 * there and passes no name (TIXELR, which made sure when it was loaded).
 */
int16_t createfail(int32_t r, const char *name);

} // namespace tixel

#endif
