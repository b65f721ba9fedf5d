/*
 * The machine itself, an instruction or two each: a byte to or from an
 * I/O port, and copies between our segment and any other, for the DOS
 * platform, TIXELR and the test programs.  A copy must not run past the
 * end of either segment.
 */
#ifndef PLATFORM_DOS_PORTS_H
#define PLATFORM_DOS_PORTS_H

#include <stdint.h>

/* out: one byte to an I/O port. */
static inline void outbyte(uint16_t port, uint8_t value)
{
    asm volatile("outb %b0, %w1" : : "a"(value), "Nd"(port));
}

/* A byte from an I/O port (in). */
static inline uint8_t inbyte(uint16_t port)
{
    uint8_t value;

    asm volatile("inb %w1, %0" : "=a"(value) : "Nd"(port));
    return value;
}

/* Our own segment, the PSP's: in a .COM CS, DS, ES and SS all hold it. */
static inline uint16_t ourseg()
{
    uint16_t cs;

    asm("movw %%cs, %0" : "=r"(cs));
    return cs;
}

/* Copy n bytes from seg:ofs to dst in our segment. */
static inline void farget(uint16_t seg, uint16_t ofs, void *dst, uint16_t n)
{
    asm volatile("pushw %%ds\n\t"
                 "movw %w3, %%ds\n\t"
                 "rep movsb\n\t"
                 "popw %%ds"
                 : "+S"(ofs), "+D"(dst), "+c"(n)
                 : "r"(seg)
                 : "memory");
}

/* The same in 16-bit transfers: words of them. */
static inline void fargetw(uint16_t seg, uint16_t ofs, void *dst, uint16_t words)
{
    asm volatile("pushw %%ds\n\t"
                 "movw %w3, %%ds\n\t"
                 "rep movsw\n\t"
                 "popw %%ds"
                 : "+S"(ofs), "+D"(dst), "+c"(words)
                 : "r"(seg)
                 : "memory");
}

/* Copy n bytes from src in our segment to seg:ofs. */
static inline void farput(uint16_t seg, uint16_t ofs, const void *src, uint16_t n)
{
    asm volatile("pushw %%es\n\t"
                 "movw %w3, %%es\n\t"
                 "rep movsb\n\t"
                 "popw %%es"
                 : "+D"(ofs), "+S"(src), "+c"(n)
                 : "r"(seg)
                 : "memory");
}

#endif
