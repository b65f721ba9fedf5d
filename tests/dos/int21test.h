/*
 * The MS-DOS services that only the test programs use: they hand a
 * program its output files, keep a block past its exit and EXEC another
 * program.  The conventions are those of platform/dos/int21.h.
 */
#ifndef TESTS_DOS_INT21TEST_H
#define TESTS_DOS_INT21TEST_H

#include <stdint.h>

#include "platform/dos/int21.h"
#include "platform/dos/ports.h"

/* The paragraphs a program needs for code, data and stack, from the linker script. */
extern char memparas[];

/* int 21h function 2Fh: the disk transfer address, which a capture must leave as it was. */
static inline uint32_t dosgetdta()
{
    return dosaddress(0x2F);
}

/* int 21h function 46h: make handle to refer to the file of handle from, closing what it had. */
static inline int32_t dosdup2(int16_t from, int16_t to)
{
    uint16_t ax = 0x4600;
    bool carry;

    asm volatile("int $0x21" : "+a"(ax), "=@ccc"(carry) : "b"(from), "c"(to));
    return dosresult(carry, ax);
}

/* int 21h function 4Ah: resize the block at seg (a program's own: its PSP) to paras paragraphs. */
static inline int32_t dosresize(uint16_t seg, uint16_t paras)
{
    uint16_t ax = 0x4A00;
    bool carry;

    asm volatile("pushw %%es\n\t"
                 "movw %w3, %%es\n\t"
                 "int $0x21\n\t"
                 "popw %%es"
                 : "+a"(ax), "+b"(paras), "=@ccc"(carry)
                 : "r"(seg));
    return dosresult(carry, ax);
}

/*
 * int 21h function 48h: allocate paras paragraphs; the segment of the
 * block.  On failure largest gets the biggest block DOS could give.
 */
static inline int32_t dosalloc(uint16_t paras, uint16_t &largest)
{
    uint16_t ax = 0x4800;
    bool carry;

    asm volatile("int $0x21" : "+a"(ax), "+b"(paras), "=@ccc"(carry));
    largest = paras;
    return dosresult(carry, ax);
}

/* int 21h function 5801h: the allocation strategy, 0 first fit, 2 last fit (the top of memory). */
static inline int32_t dosstrategy(uint16_t strategy)
{
    uint16_t ax = 0x5801;
    bool carry;

    asm volatile("int $0x21" : "+a"(ax), "=@ccc"(carry) : "b"(strategy));
    return dosresult(carry, ax);
}

/* What EXEC (function 4Bh, AL 0) takes at ES:BX: environment, command tail, the two FCBs. */
struct execblock {
    uint16_t env; /* 0: a copy of ours */
    uint16_t tailofs, tailseg;
    uint16_t fcb1ofs, fcb1seg;
    uint16_t fcb2ofs, fcb2seg;
} __attribute__((packed));

/*
 * int 21h function 4Bh, AL 0: load and run a program, back when it has
 * ended.  DOS brings back SS:SP from our PSP; the rest is saved here, since
 * older DOS versions are said to lose it.
 */
static inline int32_t dosexec(const char *path, execblock *block)
{
    uint16_t ax = 0x4B00;
    bool carry;

    asm volatile("push %%ebp\n\t"
                 "pushw %%ds\n\t"
                 "pushw %%es\n\t"
                 "int $0x21\n\t"
                 "popw %%es\n\t"
                 "popw %%ds\n\t"
                 "pop %%ebp"
                 : "+a"(ax), "=@ccc"(carry), "+d"(path), "+b"(block)
                 :
                 : "ecx", "esi", "edi", "memory");
    return dosresult(carry, ax);
}

/* int 21h function 4Dh: the exit code of the program EXEC ran last, in AL (AH: how it ended). */
static inline uint16_t dosretcode()
{
    uint16_t ax = 0x4D00;

    asm volatile("int $0x21" : "+a"(ax));
    return ax;
}

/* Interrupt vector v, as segment << 16 | offset; and set, with interrupts off while it is half written. */
static inline uint32_t vector(uint8_t v)
{
    uint32_t at;

    farget(0, (uint16_t)(v * 4), &at, 4);
    return at;
}

static inline void setvector(uint8_t v, uint32_t at)
{
    asm volatile("cli");
    farput(0, (uint16_t)(v * 4), &at, 4);
    asm volatile("sti");
}

/* int 21h functions 35h and 25h: interrupt vector v read and set through DOS, as segment << 16 | offset. */
static inline uint32_t dosgetvector(uint8_t v)
{
    return dosaddress(0x35, v);
}

static inline void dossetvector(uint8_t v, uint32_t at)
{
    asm volatile("pushw %%ds\n\t"
                 "movw %w2, %%ds\n\t"
                 "int $0x21\n\t"
                 "popw %%ds"
                 :
                 : "a"((uint16_t)(0x2500 | v)), "d"((uint16_t)at), "r"((uint16_t)(at >> 16))
                 : "memory");
}

/* int 21h function 31h: end with exit code 0, keeping paras paragraphs of this program resident. */
[[noreturn]] static inline void dosstay(uint16_t paras)
{
    asm volatile("int $0x21" : : "a"(0x3100), "d"(paras));
    __builtin_unreachable();
}

/* A test program's failure: text on standard error, then code, its exit code. */
static inline int16_t fail(const char *text, int16_t code = 1)
{
    uint16_t n = 0;

    while (text[n])
        n++;
    (void)doswrite(2, text, n);
    return code;
}

#endif
