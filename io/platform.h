/*
 * Everything the program needs of the machine it runs on.
 *
 * Each platform implements this once: platform/dos/ on MS-DOS and the PC-98
 * itself, platform/host/ on Linux (files through POSIX, the screen and the
 * DOS memory from image files), platform/fake/ in memory for the unit tests.
 * The build picks one at link time, and its directory also supplies
 * "plat.h" with the sizes and conventions that differ between platforms.
 *
 * The operations speak the terms of MS-DOS: a plane is named by its
 * segment, a file by a handle; a call that fails sets the system error
 * indicator, by the names of io/indicator.h, where the platform's own
 * error is known.
 */
#ifndef IO_PLATFORM_H
#define IO_PLATFORM_H

#include <stddef.h>
#include <stdint.h>

#include "io/indicator.h"

/*
 * NAMEBUF: bytes in a file-name buffer, terminating zero included;
 * SLASHOPT: true when a word beginning with a slash is an option, false when it is a path;
 * DASHOUT: true when the file name "-" is standard output, as a Linux tool has it;
 * LINUXTEXTS: true when the error report has texts for Linux's own reasons (io/indicator.h).
 */
#include "plat.h"

namespace tixel
{

/* Whether a file name is the "-" of standard output, on a platform that has it. */
constexpr bool isstdout(const char *name)
{
    return DASHOUT && name[0] == '-' && name[1] == 0;
}

/*
 * The system error indicator, the platform's one errno: each platform
 * defines it, CLEAR at start, and a failing file operation sets it from
 * the platform's own error, once: NOTFOUND, BADHANDLE for a bad handle
 * or any failed read, DENIED for access denied or a sharing violation,
 * NOHANDLE when no handle is left, DISKFULL, or UNKNOWN.
 */
extern int16_t syserr;

/* Seek origins, as int 21h function 42h numbers them. */
enum class seekfrom : uint8_t { start = 0, end = 2 };

/*
 * Create-or-empty for writing, in binary: a handle of 0 or more, or -1
 * with syserr set.  Never a file this run opened for reading, however its
 * name is spelt (on Linux the same device and inode, on DOS the same fully
 * qualified name): INPUTFILE, and the file stays as it is.  A bare -p
 * before a word of its own names the palette file as the output too.
 */
int16_t dcreate(const char *name);

/* Open an existing file for reading, in binary: a handle, or -1 with syserr set. */
int16_t dopen(const char *name);

/* Read one byte: 1 when it was read, 0 at the end of the file, -1 (syserr BADHANDLE) when the read failed. */
int16_t dread(int16_t fd, uint8_t &byte);

/*
 * The raw write (int 21h function 40h): the number of bytes written, which
 * is short of n when the disk is full and then leaves syserr alone, or -1
 * with syserr set.
 */
int32_t dwrite(int16_t fd, const void *buf, uint16_t n);

/*
 * Whether the handle, open for writing, is a stream that cannot be gone
 * back in, a pipe or a terminal: what is written there stays as written.
 */
bool streamed(int16_t fd);

/* Seek: the new position from the start of the file, or -1 with syserr set. */
int32_t dseek(int16_t fd, int32_t offset, seekfrom origin);

/* Close: 0, or -1 with syserr set. */
int16_t dclose(int16_t fd);

/* Text on standard output (fd 1) or standard error (fd 2), and the platform's newline. */
void dputs(int16_t fd, const char *s);
void dputnl(int16_t fd);

/*
 * Make the screen ready to be read, once the palette is settled and before
 * the output file is touched; make DOS's memory ready before the resident
 * palette is looked for in it.  Each gives 0, or -1 after one line on
 * standard error.  On the PC-98 both are there all along (its plat.h
 * defines them inline); on Linux they are the images the environment
 * names, read only by the runs that need them.
 */
int16_t screenready();
int16_t memoryready();

/* Write value to an I/O port of the graphics hardware (out). */
void portout(uint16_t port, uint8_t value);

/* Copy 80 bytes of the plane window at segment seg, from offset ofs (0..31,999), to dst. */
void planeread(uint16_t seg, uint16_t ofs, uint8_t *dst);

/*
 * For the picture the monitor shows: make the text layer's glyphs ready,
 * 0 or -1 after one line on standard error; copy n bytes of the machine's
 * memory at seg:ofs, where the text layer and the BIOS's work area are,
 * 0 or -1 where there is none; the byte of line (0 to 15, and 20h for the
 * left half) of the glyph of a text code word, from the machine's
 * character generator.
 */
int16_t textready();
int16_t screenread(uint16_t seg, uint16_t ofs, uint8_t *dst, uint16_t n);
uint8_t glyphline(uint16_t code, uint8_t line);

/*
 * The page on display, 0 or 1, or above 1 where the page registers do not
 * read back.  Make the plane windows show that page rather than the one
 * the CPU draws on, with interrupts off until cpupage(): what cpupage()
 * takes to put back the CPU's page; the windows stay where they are where
 * the page registers do not read back.
 */
uint8_t shownpage();
int16_t showpage(uint8_t page);
void cpupage(int16_t back);

/* Whether plane E000h is there: in the 8-colour mode it is not, and the fourth bit of every pixel is 0. */
bool fourthplane();

/* Read an I/O port of the graphics hardware (in): FFh where nothing answers. */
uint8_t portin(uint16_t port);

/*
 * The 256-colour mode's VRAM, 512 KiB in 16 banks behind the bank
 * windows, page 1 from bank 8 (byte VRAMPAGE) on: copy n bytes (even, at
 * most 32 KiB) from byte at to dst, the bank registers put back as found,
 * with interrupts off only while they are changed.  Which page is on
 * display the caller asks once, so that a program flipping the pages
 * cannot tear a picture.  And half of its palette, entries 128 * half to
 * 128 * half + 127, as colour-table entries (blue, green, red, 0), the
 * palette index put back likewise.
 */
void vramread(uint32_t at, uint8_t *dst, uint16_t n);
void vrampalette(uint8_t *entries, int16_t half);

/* The segment of the first DOS memory control block (the word before the int 21h 52h list of lists). */
uint16_t mcbfirst();

/* Copy n bytes of memory at seg:ofs to dst: 0, or -1 when they lie outside the machine's memory. */
int16_t farread(uint16_t seg, uint16_t ofs, uint8_t *dst, uint16_t n);

/*
 * Link DOS's upper memory blocks into the chain of memory blocks for a
 * walk of it: what putlink() takes to put the link back as it was found.
 * Where there is no link to switch, a DOS without upper memory or a
 * memory image, neither does anything.
 */
int16_t linkupper();
void putlink(int16_t found);

} // namespace tixel

#endif
