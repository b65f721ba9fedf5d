/*
 * The values of the system error indicator that a platform can set, each
 * with its name and the text the error report gives it: the one table of
 * them.  A platform sets the indicator by name where its call fails, or
 * through its conversion of the system's own error codes (doserror.h,
 * hosterror.h), every answer of which the unit tests find here.  A value
 * that nothing can set has no row: its text would only lengthen TIXEL.COM
 * (the start-up code prints "Not enough core" by itself).  io.cpp packs
 * the texts.  Value 29, which had no text, is the program's own: a bitmap
 * refused its place over a file the run has read.
 */
#ifndef IO_INDICATOR_H
#define IO_INDICATOR_H

#include <stdint.h>

/* INDICATORS(E) gives E(name, value, text) for each value that has a text, in rising order. */
#define INDICATORS(E)                                                                                        \
    E(CLEAR, 0, "Error 0")                                                                                   \
    E(NOTFOUND, 2, "No such file or directory")                                                              \
    E(BADHANDLE, 9, "Bad file number")                                                                       \
    E(DENIED, 13, "Permission denied")                                                                       \
    E(FILEEXISTS, 17, "File exists")                                                                         \
    E(INVALID, 22, "Invalid argument")                                                                       \
    E(NOHANDLE, 24, "Too many open files")                                                                   \
    E(DISKFULL, 28, "No space left on device")                                                               \
    E(INPUTFILE, 29, "Input file, not overwritten")

/*
 * LINUXINDICATORS(E) gives the same for the values only Linux sets: a
 * position past what 32 bits hold, and the reasons the table above has no
 * text for.  Their values lie past LASTTEXT, so that DOS's texts stay as
 * they are, and only a platform whose plat.h sets LINUXTEXTS keeps them.
 */
#define LINUXINDICATORS(E)                                                                                   \
    E(TOOLARGE, 34, "Result too large")                                                                      \
    E(NOTPERMITTED, 101, "Operation not permitted")                                                          \
    E(NODEVICE, 102, "No such device or address")                                                            \
    E(TEXTBUSY, 103, "Text file busy")                                                                       \
    E(NOTDIRECTORY, 104, "Not a directory")                                                                  \
    E(ISDIRECTORY, 105, "Is a directory")                                                                    \
    E(READONLY, 106, "Read-only file system")                                                                \
    E(NAMETOOLONG, 107, "File name too long")                                                                \
    E(SYMLINKLOOP, 108, "Too many levels of symbolic links")

namespace tixel
{

/*
 * The indicator's values by name.  The indicator may hold any 16-bit
 * value: UNKNOWN stands for a failure the table has no value for, whose
 * text is "Unknown error", as it is for every value below 0 or past
 * LASTTEXT; a value up to LASTTEXT without a name has an empty text.
 */
#define NAME(name, value, text) constexpr int16_t name = value;
INDICATORS(NAME)
LINUXINDICATORS(NAME)
#undef NAME
constexpr int16_t UNKNOWN = -1;
constexpr int16_t LASTTEXT = INPUTFILE;

} // namespace tixel

#endif
