/*
 * TAKE.COM's handlers, a game's: the keyboard's keeps every key to itself,
 * the retrace's chains to the handler it found.
 */
#include "io/pc98.h"

        .code16
        .text
        .globl  keys09, frame0a, keysgot, keycount, found0a

KEYSMAX = 64

/* Every scan code into keysgot, up to KEYSMAX; the interrupt ended here, nothing chained. */
keys09:
        pushw   %ax
        pushw   %bx
        inb     $KEYDATA, %al
        movw    %cs:keycount, %bx
        cmpw    $KEYSMAX, %bx
        jae     1f
        movb    %al, %cs:keysgot(%bx)
        incw    %cs:keycount
1:      movb    $EOI, %al
        outb    %al, $PICPORT
        popw    %bx
        popw    %ax
        iret

/* The next retrace armed, then the handler found, which ends the interrupt. */
frame0a:
        outb    %al, $RETRACEARM
        ljmp    *%cs:found0a

        .data
        .balign 4
found0a:
        .long   0
keycount:
        .word   0
keysgot:
        .fill   KEYSMAX, 1, 0

        .section .note.GNU-stack, "", @progbits
