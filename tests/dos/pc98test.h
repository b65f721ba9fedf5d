/*
 * The PC-98's video BIOS as the test programs call it to set the monitor
 * up; the function numbers, ports and segments are those of io/pc98.h.
 */
#ifndef TESTS_DOS_PC98TEST_H
#define TESTS_DOS_PC98TEST_H

#include <stdint.h>

#include "io/pc98.h"
#include "tests/dos/int21test.h"

/* INT 18h, the video BIOS: function ah, with al and ch for the ones that take them. */
static inline void videobios(uint8_t ah, uint8_t al = 0, uint8_t ch = 0)
{
    uint16_t ax = (uint16_t)(ah << 8 | al), cx = (uint16_t)(ch << 8);

    asm volatile("int %2" : "+a"(ax), "+c"(cx) : "i"(VIDEOBIOS) : "ebx", "edx", "memory");
}

/* What the vertical retrace's interrupt was before retraceon(): its vector and the interrupt mask. */
struct retracewas {
    uint32_t vector;
    uint8_t mask;
};

/* The vertical retrace to handler at every frame: hooked, unmasked and the next one armed. */
static inline retracewas retraceon(void (*handler)())
{
    const retracewas was = {vector(RETRACEINT), inbyte(PICMASK)};

    setvector(RETRACEINT, (uint32_t)ourseg() << 16 | (uint16_t)(uintptr_t)handler);
    outbyte(PICMASK, (uint8_t)(was.mask & ~RETRACEIRQ));
    outbyte(RETRACEARM, 0);
    return was;
}

static inline void retraceoff(const retracewas &was)
{
    outbyte(PICMASK, was.mask);
    setvector(RETRACEINT, was.vector);
}

#endif
