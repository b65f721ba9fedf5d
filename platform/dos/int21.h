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

/*
 * int 21h with a file name at DS:DX and CX 0, the function in AH: 3Ch,
 * 5Bh and 41h below.  What DOS answers in AX.
 */
static inline int32_t dosnamed(uint16_t ax, const char *name)
{
    bool carry;

    asm volatile("int $0x21" : "+a"(ax), "=@ccc"(carry) : "c"((uint16_t)0), "d"(name) : "memory");
    return dosresult(carry, ax);
}

/* int 21h function 3Ch: create or truncate to length 0, normal attribute (CX 0); a handle. */
static inline int32_t doscreate(const char *name)
{
    return dosnamed(0x3C00, name);
}

/* int 21h function 4300h: the attributes of a file or directory, which tells whether it is there. */
static inline int32_t dosattr(const char *name)
{
    uint16_t ax = 0x4300, cx;
    bool carry;

    asm volatile("int $0x21" : "+a"(ax), "=c"(cx), "=@ccc"(carry) : "d"(name) : "memory");
    return dosresult(carry, carry ? ax : cx);
}

/*
 * int 21h function 60h: the fully qualified name of name, drive and
 * directories spelt out and SUBST undone, into full (128 bytes): whether
 * DOS gave it.  A DOS before 3.0 has no such function: it answers without
 * the carry and leaves full as it was.
 */
static inline bool dostruename(const char *name, char *full)
{
    uint16_t ax = 0x6000;
    bool carry;

    asm volatile("int $0x21" : "+a"(ax), "=@ccc"(carry) : "S"(name), "D"(full) : "memory");
    return !carry;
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

/* int 21h function 1Ah: make dta (43 bytes) the disk transfer area, where find-first and find-next answer. */
static inline void dossetdta(void *dta)
{
    asm volatile("int $0x21" : : "a"((uint16_t)0x1A00), "d"(dta) : "memory");
}

/*
 * int 21h function 4Eh: the first file, no directory, hidden or system
 * one (CX 0), that name matches with its wildcards, into the disk
 * transfer area; function 4Fh: the next.  0, or minus the error code, 12h
 * when there are no more.
 */
static inline int32_t dosfindfirst(const char *name)
{
    const int32_t r = dosnamed(0x4E00, name);

    return r < 0 ? r : 0;
}

static inline int32_t dosfindnext()
{
    uint16_t ax = 0x4F00;
    bool carry;

    asm volatile("int $0x21" : "+a"(ax), "=@ccc"(carry) : : "memory");
    return carry ? dosresult(carry, ax) : 0;
}

/* int 21h function 3Fh into seg:ofs, far from our segment: the count read. */
static inline int32_t dosreadfar(int16_t fd, uint16_t seg, uint16_t ofs, uint16_t n)
{
    uint16_t ax = 0x3F00;
    bool carry;

    asm volatile("pushw %%ds\n\t"
                 "movw %w3, %%ds\n\t"
                 "int $0x21\n\t"
                 "popw %%ds"
                 : "+a"(ax), "=@ccc"(carry)
                 : "b"(fd), "r"(seg), "c"(n), "d"(ofs)
                 : "memory");
    return dosresult(carry, ax);
}

/*
 * The services below are TIXELR's, for a capture that runs while another
 * program has the machine and for going resident; the test programs use
 * some of them too.  The ports and the far copies are ports.h's.
 */

/* int 21h function 5Bh: create a file that is not there yet, normal attribute; a handle. */
static inline int32_t doscreatenew(const char *name)
{
    return dosnamed(0x5B00, name);
}

/* int 21h function 41h: delete a file. */
static inline int32_t dosdelete(const char *name)
{
    return dosnamed(0x4100, name);
}

/* int 21h, the function in AH and al in AL, answering in ES:BX: the address, as segment << 16 | offset. */
static inline uint32_t dosaddress(uint8_t function, uint8_t al = 0)
{
    uint16_t ax = (uint16_t)(function << 8 | al), seg, ofs;

    asm volatile("pushw %%es\n\t"
                 "int $0x21\n\t"
                 "movw %%es, %1\n\t"
                 "popw %%es"
                 : "+a"(ax), "=r"(seg), "=b"(ofs)
                 :
                 : "memory");
    return (uint32_t)seg << 16 | ofs;
}

/*
 * int 21h function 59h, BX 0: the extended error information of the last
 * failed DOS call, as the 11-word parameter list that function 5D0Ah takes
 * back (AX, BX, CX, DX, SI, DI, DS, ES, then three words left 0).  The
 * call destroys BP, DS and ES as well as its answers, so all are kept here.
 */
static inline void dosgeterror(uint16_t *dpl)
{
    asm volatile("pushl %%ebp\n\t"
                 "pushw %%ds\n\t"
                 "pushw %%es\n\t"
                 "pushl %%edi\n\t"
                 "movb $0x59, %%ah\n\t"
                 "xorw %%bx, %%bx\n\t"
                 "int $0x21\n\t"
                 "movw %%di, %%bp\n\t"
                 "popl %%edi\n\t"
                 "movw %%ax, %%cs:0(%%di)\n\t"
                 "movw %%bx, %%cs:2(%%di)\n\t"
                 "movw %%cx, %%cs:4(%%di)\n\t"
                 "movw %%dx, %%cs:6(%%di)\n\t"
                 "movw %%si, %%cs:8(%%di)\n\t"
                 "movw %%bp, %%cs:10(%%di)\n\t"
                 "movw %%ds, %%cs:12(%%di)\n\t"
                 "movw %%es, %%cs:14(%%di)\n\t"
                 "popw %%es\n\t"
                 "popw %%ds\n\t"
                 "popl %%ebp"
                 :
                 : "D"(dpl)
                 : "eax", "ebx", "ecx", "edx", "esi", "memory");
}

/* int 21h function 5D0Ah: make the parameter list at dpl the extended error information again. */
static inline void dosseterror(const uint16_t *dpl)
{
    asm volatile("int $0x21" : : "a"((uint16_t)0x5D0A), "d"(dpl) : "memory");
}

/* int 21h function 51h: the current PSP's segment. */
static inline uint16_t dosgetpsp()
{
    uint16_t bx;

    asm volatile("movb $0x51, %%ah\n\tint $0x21" : "=b"(bx) : : "eax");
    return bx;
}

/* int 21h function 50h: make seg the current PSP. */
static inline void dossetpsp(uint16_t seg)
{
    asm volatile("movb $0x50, %%ah\n\tint $0x21" : : "b"(seg) : "eax", "memory");
}

/* int 21h function 30h: the DOS version, major in the high byte, minor in the low one. */
static inline uint16_t dosversion()
{
    uint16_t ax = 0x3000;

    asm volatile("int $0x21" : "+a"(ax) : : "ebx", "ecx");
    return (uint16_t)(ax << 8 | ax >> 8);
}

/* int 21h function 34h: the address of DOS's InDOS flag. */
static inline uint32_t dosindos()
{
    return dosaddress(0x34);
}

/* int 21h function 19h: the current drive, 0 for A. */
static inline uint8_t dosdrive()
{
    uint16_t ax = 0x1900;

    asm volatile("int $0x21" : "+a"(ax));
    return (uint8_t)ax;
}

/* int 21h function 47h: the current directory of drive (1 for A), without drive and first backslash, in 64
 * bytes. */
static inline int32_t doscurdir(uint8_t drive, char *dir)
{
    uint16_t ax = 0x4700;
    bool carry;

    asm volatile("int $0x21" : "+a"(ax), "=@ccc"(carry) : "d"((uint16_t)drive), "S"(dir) : "memory");
    return dosresult(carry, ax);
}

/*
 * int 21h function 5802h: whether the upper memory blocks are linked into
 * the chain of memory blocks (1) or not (0); minus the error code on a DOS
 * without them.
 */
static inline int32_t dosumblinked()
{
    uint16_t ax = 0x5802;
    bool carry;

    asm volatile("int $0x21" : "+a"(ax), "=@ccc"(carry));
    return dosresult(carry, (uint8_t)ax);
}

/*
 * int 21h function 5803h: link the upper memory blocks into the chain (1)
 * or take them out (0).  DOS answers in AX, an error code where there are
 * none: AX is not kept.
 */
static inline void dosumblink(uint16_t on)
{
    uint16_t ax = 0x5803;

    asm volatile("int $0x21" : "+a"(ax) : "b"(on) : "memory");
}

/* int 21h function 49h: free the block at seg. */
static inline int32_t dosfree(uint16_t seg)
{
    uint16_t ax = 0x4900;
    bool carry;

    asm volatile("pushw %%es\n\t"
                 "movw %w2, %%es\n\t"
                 "int $0x21\n\t"
                 "popw %%es"
                 : "+a"(ax), "=@ccc"(carry)
                 : "r"(seg)
                 : "memory");
    return dosresult(carry, ax);
}

#endif
