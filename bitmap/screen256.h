/*
 * The PC-9821's 256-colour screen: a byte a pixel in banked VRAM, two
 * pages, 256 palette registers of 8-bit levels, captured as an 8-bit
 * bitmap whose indices are the VRAM's bytes.
 */
#ifndef BITMAP_SCREEN256_H
#define BITMAP_SCREEN256_H

#include "bitmap/bitmap.h"

/*
 * For the assembly too (platform/dos/picture256.S, shown256.S), with the
 * headers' fields (bitmap/bitmap.h): the entries of an 8-bit picture's
 * colour table, a colour for each value of a pixel's byte, and where its
 * rows begin, behind the headers and the table.
 */
#define ENTRIES256 256
#define OFFBITS256 (FIELDBYTES + ENTRIES256 * 4)

#ifndef __ASSEMBLER__

#include <stdint.h>

#include "capture/capture.h"
#include "io/array.h"
#include "io/hardware.h"
#include "io/io.h"
#include "io/pc98.h"

namespace tixel
{

constexpr int16_t COLOURS256 = ENTRIES256;
constexpr int16_t HDR256 = OFFBITS256; /* the headers, then the colour table */

/* Bytes of each row of r: a byte a pixel, rounded up to 4 as every bitmap row. */
constexpr uint16_t row256(const rect &r)
{
    return (uint16_t)((r.width + 3) & ~3);
}

/*
 * The first byte of the page on display of a 256-colour screen of lines
 * lines, as the page register reads shown: page 1 where it reads 1 on a
 * screen of 400 lines, page 0 where it does not read back; at 480 lines
 * the monitor shows banks 0 to 9 whatever it reads.
 */
constexpr uint32_t page256(uint8_t shown, int16_t lines)
{
    return shown == 1 && lines == SCREENH ? VRAMPAGE : 0;
}

/*
 * The lines of a 256-colour screen, 400 or 480; 0 when the screen is no
 * such one, but planes.  Its registers, mapped at E000h:0100h, read 00h,
 * and port 9A0h's readback of index 0Ah has bit 0 set and bit 7 clear.  A
 * machine without the mode reads FFh from ports it lacks, and may well
 * have memory reading 00h at E000h (upper memory, a page frame) or a
 * fourth plane there, so neither sign alone will do, and FFh is no
 * readback.  Nothing is written before E000h:0100h has read 00h.  480
 * lines likewise: the readback of index 0Dh and the scan rate's port,
 * 31 kHz, each with bit 0 set and bit 7 clear.
 */
int16_t screen256();

/*
 * Entries of the colour table that hold colours of the caller's own,
 * whatever the registers hold: for each k whose bit is set in which,
 * entry at[k] takes colour k of colours (blue, green, red, 0).
 */
struct ownentries {
    uint8_t which;
    const uint8_t *at;
    const uint8_t *colours;
};

/*
 * The headers of the 8-bit picture of a whole screen of 400 lines, made
 * by bmpinfo as bmpheader's are (bitmap/header256.cpp).  A picture
 * copies them and puts in its width and lines, and the length of its
 * lines as rows as wide as the screen, as the 4-bit header says a whole
 * screen, until the length is patched on disk: a whole screen's is right
 * as it stands.
 */
extern const bmpfields header256;

/*
 * The headers and colour table of the 8-bit picture of r, through buf
 * (640 bytes): header256 with r's sizes, then the 256
 * colours the palette registers hold, but for own's; and the picture of
 * r on a screen of lines lines (r within it): then the rows of the page
 * on display, bottom line first, one line a write.  Each gives 0, or -1
 * with syserr set.  The table is written inline: the picture's own
 * entries cost the programs that have none nothing.
 */
[[gnu::always_inline]] inline int16_t table256(int16_t fd, const rect &r, uint8_t *buf, const ownentries &own)
{
    /* The headers and the first half of the colours in one write, the second half in another. */
    constexpr int16_t HALF = COLOURS256 / 2;
    static_assert(COLOURTABLE + HALF * 4 <= SCREENW, "a line's buffer holds them");

    __builtin_memcpy(buf, &header256, COLOURTABLE);
    put32(&buf[BFSIZE], HDR256 + (uint32_t)SCREENW * (uint16_t)r.lines);
    put16(&buf[BIWIDTH], (uint16_t)r.width);
    put16(&buf[BIHEIGHT], (uint16_t)r.lines);
    for (int16_t half = 0; half < 2; half++) {
        uint8_t *const entries = half ? buf : buf + COLOURTABLE;
        vrampalette(entries, half);
        for (int16_t k = 0; k < 8; k++)
            if (own.which >> k & 1 && own.at[k] / HALF == half)
                __builtin_memcpy(entries + 4 * (own.at[k] % HALF), own.colours + 4 * k, 4);
        if (rawwrite(fd, buf, (uint16_t)(half ? HALF * 4 : COLOURTABLE + HALF * 4)) < 0)
            return -1;
    }
    return 0;
}

int16_t picture256(int16_t fd, const rect &r, uint8_t *buf, int16_t lines);

} // namespace tixel

#endif

#endif
