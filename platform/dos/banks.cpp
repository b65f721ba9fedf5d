/*
 * The PC-9821's 256-colour VRAM and palette, through the bank registers
 * at E000h:0004h (the window at A800h) and E000h:0006h (B000h), each the
 * number of the 32 KiB bank its window shows, and the palette's index and
 * level ports.  The two windows lie one after the other, so with banks b
 * and b + 1 in them any span of up to 32 KiB from bank b on reads as one.
 */
#include "io/platform.h"
#include "platform/dos/int21.h"

namespace tixel
{

constexpr uint16_t REGSEG = 0xE000, BANKA = 4, WINDOW = 0xA800;
/* The palette's index and its green, red and blue levels. */
constexpr uint16_t PALINDEX = 0xA8, PALGREEN = 0xAA, PALRED = 0xAC, PALBLUE = 0xAE;

void vramread(uint32_t at, uint8_t *dst, uint16_t n)
{
    uint16_t words = n / 2;

    /*
     * Banks at >> 15 and the one after it into the windows, the span read
     * as words, the registers put back: each register a 16-bit transfer,
     * as the hardware has them.
     */
    asm volatile("cli\n\t"
                 "pushw %%ds\n\t"
                 "movw $%c3, %%ax\n\t"
                 "movw %%ax, %%ds\n\t"
                 "pushw %c5+2\n\t"
                 "pushw %c5\n\t"
                 "movl %%esi, %%eax\n\t"
                 "shrl $15, %%eax\n\t"
                 "movw %%ax, %c5\n\t"
                 "incw %%ax\n\t"
                 "movw %%ax, %c5+2\n\t"
                 "andw $0x7FFF, %%si\n\t"
                 "movw $%c4, %%ax\n\t"
                 "movw %%ax, %%ds\n\t"
                 "rep movsw\n\t"
                 "movw $%c3, %%ax\n\t"
                 "movw %%ax, %%ds\n\t"
                 "popw %c5\n\t"
                 "popw %c5+2\n\t"
                 "popw %%ds\n\t"
                 "sti"
                 : "+S"(at), "+D"(dst), "+c"(words)
                 : "i"(REGSEG), "i"(WINDOW), "i"(BANKA)
                 : "eax", "memory");
}

void vrampalette(uint8_t *entries, int16_t first, int16_t n)
{

    /* Blue, green, red as the table has them, then the reserved 0; the index put back as found. */
    asm volatile("cli\n\t"
                 "inb $%c3, %%al\n\t"
                 "pushw %%ax\n\t"
                 "1:\n\t"
                 "movb %b1, %%al\n\t"
                 "outb %%al, $%c3\n\t"
                 "inb $%c4, %%al\n\t"
                 "stosb\n\t"
                 "inb $%c5, %%al\n\t"
                 "stosb\n\t"
                 "inb $%c6, %%al\n\t"
                 "movb $0, %%ah\n\t"
                 "stosw\n\t"
                 "incw %w1\n\t"
                 "loop 1b\n\t"
                 "popw %%ax\n\t"
                 "outb %%al, $%c3\n\t"
                 "sti"
                 : "+D"(entries), "+q"(first), "+c"(n)
                 : "i"(PALINDEX), "i"(PALBLUE), "i"(PALGREEN), "i"(PALRED)
                 : "eax", "memory");
}

} // namespace tixel
