/*
 * CAPCOST.COM's clock: the vertical retrace (IRQ 2, INT 0Ah) counted in
 * frames, the next retrace made to interrupt too (any byte to port 64h),
 * the interrupt ended at the master controller.
 */
#include "io/pc98.h"

        .code16
        .text
        .globl  retrace, frames
retrace:
        incl    %cs:frames
        pushw   %ax
        outb    %al, $RETRACEARM
        movb    $EOI, %al
        outb    %al, $PICPORT
        popw    %ax
        iretw

        .data
        .p2align 2
frames:
        .long   0
        .section .note.GNU-stack, "", @progbits
