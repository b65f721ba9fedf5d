/*
 * The PC-98's video BIOS as the test programs call it to set the monitor
 * up; the function numbers, ports and segments are those of io/pc98.h.
 */
#ifndef TESTS_DOS_PC98TEST_H
#define TESTS_DOS_PC98TEST_H

#include <stdint.h>

#include "io/pc98.h"

/* INT 18h, the video BIOS: function ah, with al and ch for the ones that take them. */
static inline void videobios(uint8_t ah, uint8_t al = 0, uint8_t ch = 0)
{
    uint16_t ax = (uint16_t)(ah << 8 | al), cx = (uint16_t)(ch << 8);

    asm volatile("int %2" : "+a"(ax), "+c"(cx) : "i"(VIDEOBIOS) : "ebx", "edx", "memory");
}

#endif
