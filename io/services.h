/*
 * What the program needs of DOS, or of the system in its place: files,
 * the console, DOS's memory control blocks.  Each platform implements it
 * once (platform/dos/, platform/host/ on Linux, platform/fake/ for the
 * unit tests; io/hardware.h is the PC-98's half), in the terms of MS-DOS:
 * a file is a handle, and a call that fails sets syserr from the
 * platform's own error, by the names of io/indicator.h.  The platform's
 * "plat.h" has its sizes and conventions, and what it makes inline:
 * NAMEBUF, the bytes of a file-name buffer with its zero; SLASHOPT, a
 * word beginning with a slash is an option, not a path; DASHOUT, the name
 * "-" is standard output; LINUXTEXTS, the error report has Linux's texts;
 * TELLDRAWN, a dump drawn is told on standard output, as a DOS command
 * tells the files it makes.
 */
#ifndef IO_SERVICES_H
#define IO_SERVICES_H

#include <stddef.h>
#include <stdint.h>

#include "io/indicator.h"
#include "plat.h"

namespace tixel
{

/* Whether a file name is the "-" of standard output, on a platform that has it. */
constexpr bool isstdout(const char *name)
{
    return DASHOUT && name[0] == '-' && name[1] == 0;
}

/*
 * The system error indicator, CLEAR at start: NOTFOUND, BADHANDLE (a bad
 * handle, or any failed read), DENIED (access denied, a sharing
 * violation), NOHANDLE, DISKFULL or UNKNOWN.
 */
extern int16_t syserr;

/* Seek origins, as int 21h function 42h numbers them. */
enum class seekfrom : uint8_t { start = 0, end = 2 };

/*
 * Create-or-empty for writing, in binary: a handle, or -1 with syserr
 * set; INPUTFILE for a file this run opened for reading, however its name
 * is spelt (on Linux the same device and inode, on DOS the same fully
 * qualified name), which stays as it is: a bare -p before a word of its
 * own names the palette file as the output too.  Open an existing file
 * for reading: the same.
 */
int16_t dcreate(const char *name);
int16_t dopen(const char *name);

/* Read one byte: 1 when it was read, 0 at the end of the file, -1 (syserr BADHANDLE) when the read failed. */
int16_t dread(int16_t fd, uint8_t &byte);

/* Read up to n bytes: the count read, short of n only at the end of the file, or -1 (syserr BADHANDLE). */
int32_t dreadbuf(int16_t fd, void *buf, uint16_t n);

/* The raw write: the bytes written, short of n on a full disk (syserr left alone), or -1 with syserr set. */
int32_t dwrite(int16_t fd, const void *buf, uint16_t n);

/* Whether the handle, open for writing, is one not to go back in: a pipe, a terminal, or "-"'s standard
 * output. */
bool streamed(int16_t fd);

/* Seek: the new position from the start of the file; close: 0.  Each -1 with syserr set when it fails. */
int32_t dseek(int16_t fd, int32_t offset, seekfrom origin);
int16_t dclose(int16_t fd);

/*
 * The files a word names, where the platform's shell leaves wildcards to
 * the program (DOS's * and ?): the first it matches, in the word's
 * directory, or null with syserr set when it matches none; then each next
 * one, null after the last.  A word without wildcards, and every word
 * where the shell has expanded them, names itself alone.
 */
const char *dfirst(const char *word);
const char *dnext();

/* Text on standard output (fd 1) or standard error (fd 2), and the platform's newline. */
void dputs(int16_t fd, const char *s);
void dputnl(int16_t fd);

/* Make DOS's memory ready before the resident palette is looked for: 0, or -1 after a line on stderr. */
int16_t memoryready();

/* The segment of the first memory control block; n bytes at seg:ofs to dst: 0, or -1 outside the memory. */
uint16_t mcbfirst();
int16_t farread(uint16_t seg, uint16_t ofs, uint8_t *dst, uint16_t n);

/*
 * Link DOS's upper memory blocks into the chain for a walk of it: what
 * putlink() takes to put the link back as found.  Neither does anything
 * where there is no link, without upper memory or in a memory image.
 */
int16_t linkupper();
void putlink(int16_t found);

} // namespace tixel

#endif
