/*
 * What the program needs of the PC-98's graphics hardware: the planes and
 * the ports of the graphics controller, the 256-colour mode's VRAM and
 * palette, the text layer and its character generator, and the pages.
 * io/services.h says who implements it; the ports are named in io/pc98.h.
 */
#ifndef IO_HARDWARE_H
#define IO_HARDWARE_H

#include <stdint.h>

/* screenready, textready and screenread may be the platform's inline (services.h says why). */
#include "plat.h"

namespace tixel
{

/*
 * Make the screen ready to be read, once the palette is settled and before
 * the output file is touched: 0, or -1 after one line on standard error.
 * On the PC-98 it is there all along; on Linux, the images the
 * environment names.
 */
int16_t screenready();

/* Write value to an I/O port of the graphics hardware (out); read one (in): FFh where nothing answers. */
void portout(uint16_t port, uint8_t value);
uint8_t portin(uint16_t port);

/* Copy 80 bytes of the plane window at segment seg, from offset ofs (0..31,999), to dst. */
void planeread(uint16_t seg, uint16_t ofs, uint8_t *dst);

/* Whether plane E000h is there: in the 8-colour mode it is not, and the fourth bit of every pixel is 0. */
bool fourthplane();

/*
 * For the picture the monitor shows: make the text layer's glyphs ready,
 * 0 or -1 after one line on standard error; copy n bytes of the machine's
 * memory at seg:ofs, where the text layer and the BIOS's work area are,
 * 0 or -1 where there is none; the byte of line (0 to 15, and 20h for the
 * left half) of the glyph of a text code word, from the character
 * generator.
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

/*
 * Make the dump named the screen all of the above read, drawn as TIXELR
 * copied it: 0 and what its header says, or -1 after one line on
 * standard error, for a dump that cannot be read, is cut short, grown or
 * altered.  Where pictures are drawn from dumps (dump/dump.h).
 */
struct dumpinfo;
int16_t dumpready(const char *name, dumpinfo &info);

} // namespace tixel

#endif
