/*
 * The MS-DOS services, one small function each.
 *
 * The program is a .COM: CS, DS, ES and SS all hold the segment of our
 * PSP, and a pointer is an offset in it whose upper 16 bits are clear, so
 * handing one to DOS in a 32-bit register gives DOS the right 16-bit
 * offset.  DOS keeps every register it does not answer in.
 *
 * A service that can fail answers through dosresult(): the value DOS
 * returned, or minus its error code when it set the carry flag.
 */
#ifndef PLATFORM_DOS_INT21_H
#define PLATFORM_DOS_INT21_H

#include <stdint.h>

/* The one place that reads the carry flag: DOS sets it on failure and leaves the error code in AX. */
static inline int32_t dosresult(bool carry, int32_t value)
{
    return carry ? -(int32_t)(uint16_t)value : value;
}

/* int 21h function 3Ch: create or truncate to length 0, normal attribute (CX 0); a handle. */
static inline int32_t doscreate(const char *name)
{
    uint16_t ax = 0x3C00;
    bool carry;

    asm volatile("int $0x21" : "+a"(ax), "=@ccc"(carry) : "c"((uint16_t)0), "d"(name) : "memory");
    return dosresult(carry, ax);
}

/* int 21h function 4300h: the attributes of a file or directory, which tells whether it is there. */
static inline int32_t dosattr(const char *name)
{
    uint16_t ax = 0x4300, cx;
    bool carry;

    asm volatile("int $0x21" : "+a"(ax), "=c"(cx), "=@ccc"(carry) : "d"(name) : "memory");
    return dosresult(carry, carry ? ax : cx);
}

/* int 21h function 3Dh: open an existing file, access mode in AL (0 read only); a handle. */
static inline int32_t dosopen(const char *name, uint8_t mode)
{
    uint16_t ax = (uint16_t)(0x3D00 | mode);
    bool carry;

    asm volatile("int $0x21" : "+a"(ax), "=@ccc"(carry) : "d"(name) : "memory");
    return dosresult(carry, ax);
}

/* int 21h function 3Fh: read up to n bytes; the count read, 0 at the end of the file. */
static inline int32_t dosread(int16_t fd, void *buf, uint16_t n)
{
    uint16_t ax = 0x3F00;
    bool carry;

    asm volatile("int $0x21" : "+a"(ax), "=@ccc"(carry) : "b"(fd), "c"(n), "d"(buf) : "memory");
    return dosresult(carry, ax);
}

/* int 21h function 40h: write n bytes; the count written, short when the disk is full. */
static inline int32_t doswrite(int16_t fd, const void *buf, uint16_t n)
{
    uint16_t ax = 0x4000;
    bool carry;

    asm volatile("int $0x21" : "+a"(ax), "=@ccc"(carry) : "b"(fd), "c"(n), "d"(buf) : "memory");
    return dosresult(carry, ax);
}

/* int 21h function 42h: move the file pointer, origin in AL, offset in CX:DX; the new position in DX:AX. */
static inline int32_t dosseek(int16_t fd, int32_t offset, uint8_t origin)
{
    uint16_t ax = (uint16_t)(0x4200 | origin), dx = (uint16_t)offset;
    bool carry;

    asm volatile("int $0x21"
                 : "+a"(ax), "+d"(dx), "=@ccc"(carry)
                 : "b"(fd), "c"((uint16_t)((uint32_t)offset >> 16)));
    return dosresult(carry, carry ? ax : (int32_t)((uint32_t)dx << 16 | ax));
}

/* int 21h function 3Eh: close a handle. */
static inline int32_t dosclose(int16_t fd)
{
    uint16_t ax = 0x3E00;
    bool carry;

    asm volatile("int $0x21" : "+a"(ax), "=@ccc"(carry) : "b"(fd));
    return dosresult(carry, ax);
}

/* int 21h function 52h, the list of lists: the word just below ES:BX is the first memory control block. */
static inline uint16_t dosfirstmcb()
{
    uint16_t first;

    asm("pushw %%es\n\t"
        "movb $0x52, %%ah\n\t"
        "int $0x21\n\t"
        "movw %%es:-2(%%bx), %%ax\n\t"
        "popw %%es"
        : "=a"(first)
        :
        : "ebx");
    return first;
}

/* Copy n bytes from seg:ofs, which must not run past the end of that segment, to dst in our segment. */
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

/* out: one byte to an I/O port. */
static inline void outbyte(uint16_t port, uint8_t value)
{
    asm volatile("outb %b0, %w1" : : "a"(value), "Nd"(port));
}

#endif
