/*
 * What the Linux platform makes of errno: the one conversion of it into
 * the system error indicator, in a header of its own, so that the tests
 * can hold every value it gives to its text.
 */
#ifndef PLATFORM_HOST_HOSTERROR_H
#define PLATFORM_HOST_HOSTERROR_H

#include <errno.h>
#include <stdint.h>

#include "io/indicator.h"

namespace tixel
{

/*
 * errno as the system error indicator: a path that is not there is "No
 * such file or directory", a refusal "Permission denied"; a full disk, a
 * spent quota and a file grown too large are "No space left on device",
 * as a DOS disk fills up; the reasons DOS's texts have no word for keep
 * Linux's own; the rest, which the indicator has no value for, "Unknown
 * error".
 */
constexpr int16_t indicator(int e)
{
    switch (e) {
    case ENOENT:
        return NOTFOUND;
    case ENOTDIR:
        return NOTDIRECTORY;
    case ENAMETOOLONG:
        return NAMETOOLONG;
    case ELOOP:
        return SYMLINKLOOP;
    case EBADF:
        return BADHANDLE;
    case EACCES:
        return DENIED;
    case EPERM:
        return NOTPERMITTED;
    case EROFS:
        return READONLY;
    case EISDIR:
        return ISDIRECTORY;
    case ETXTBSY:
        return TEXTBUSY;
    case ENXIO:
        return NODEVICE;
    case EINVAL:
    case ESPIPE:
        return INVALID;
    case EMFILE:
    case ENFILE:
        return NOHANDLE;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return DISKFULL;
    default:
        return UNKNOWN;
    }
}

} // namespace tixel

#endif
