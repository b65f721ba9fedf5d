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
 * errno as the system error indicator: a path that is not there, or that
 * cannot be followed, is "No such file or directory"; a refusal, a
 * read-only file system and a directory or a running program in the way
 * are "Permission denied"; a full disk, a spent quota and a file grown too
 * large are "No space left on device"; the rest, which the indicator has
 * no value for, "Unknown error".
 */
constexpr int16_t indicator(int e)
{
    switch (e) {
    case ENOENT:
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return NOTFOUND;
    case EBADF:
        return BADHANDLE;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
        return DENIED;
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
