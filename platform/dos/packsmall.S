/*
 * packrow and spreadrow (capture/capture.h) for TIXELR's resident part on the PC-98:
 * the same bytes as capture/packsmall.cpp, which the unit tests hold to
 * the pixels bit by bit, made fast without a table.  Four byte columns at
 * a time, a 32-bit word of each plane, turned into pixels by swapping bits
 * between the four words, all four columns in each step, over the 80
 * columns of one screen line whose four plane lines lie one after another.
 *
 * Called as the compiled code calls, regparm 3: the plane lines in EAX,
 * the row in EDX; EBX, ESI, EDI and EBP kept.
 */
#include "io/pc98.h"

        .code16
        .text
        .globl  _ZN5tixel7packrowEPKhPh

/*
 * Swap the bits of x at the places of the mask in EBP moved up by CL with
 * the bits of y at that mask; EDI is lost.
 */
        .macro  swapbits x, y
        movl    \x, %edi
        shrl    %cl, %edi
        xorl    \y, %edi
        andl    %ebp, %edi
        xorl    %edi, \y
        shll    %cl, %edi
        xorl    %edi, \x
        .endm

/*
 * Two columns from the low halves of the words: a column's four bytes are
 * CL DL BL AL, the next one's CH DH BH AH.  Two bytes swapped make them CX
 * BX and DX AX.
 */
        .macro  twocolumns at
        xchgb   %dl, %ch
        xchgb   %al, %bh
        movw    %cx, \at(%di)
        movw    %bx, \at + 2(%di)
        movw    %dx, \at + 4(%di)
        movw    %ax, \at + 6(%di)
        .endm

_ZN5tixel7packrowEPKhPh:
        pushl   %ebp
        pushl   %ebx
        pushl   %esi
        pushl   %edi
        movw    %sp, %bp
        movw    %ax, %si                /* a, then b, g and e a plane line apart */
        pushw   %dx                     /* -2(%bp): where the next four columns' pixels go */
        pushw   $PLANELINEBYTES / 4         /* -4(%bp): the groups of four columns left */
group:
        movl    3 * PLANELINEBYTES(%si), %edi
        movl    2 * PLANELINEBYTES(%si), %edx
        movl    PLANELINEBYTES(%si), %ebx
        movl    (%si), %eax
        pushw   %si
        pushw   %bp
        movl    %edi, %esi
        /*
         * a in EAX, b in EBX, g in EDX, e in ESI; in each byte, bit 7 is
         * pixel 0.  Three steps, each swapping the bits of EAX with EBX's
         * and EDX's with ESI's, EBX and EDX then trading places: pairs
         * first, b above a and e above g (CL 1); then the pairs into
         * nibbles, e g b a from the top (CL 2, a with g and b with e); then
         * the nibbles into the bytes of the row (CL 4, a with b and g with
         * e).  Pixels 0 and 1 of each column end in ESI, 2 and 3 in EDX, 4
         * and 5 in EBX, 6 and 7 in EAX.
         */
        movl    $1, %ecx
step:
        movl    masks - 4(,%ecx,4), %ebp
        swapbits %eax, %ebx
        swapbits %edx, %esi
        xchgl   %ebx, %edx
        shlb    %cl
        cmpb    $8, %cl
        jne     step
        movl    %esi, %ecx
        popw    %bp
        popw    %si
        movw    -2(%bp), %di
        twocolumns 0
        shrl    $16, %eax
        shrl    $16, %ebx
        shrl    $16, %ecx
        shrl    $16, %edx
        twocolumns 8
        addw    $16, -2(%bp)
        addw    $4, %si
        decw    -4(%bp)
        jnz     group
        addw    $4, %sp
        popl    %edi
        popl    %esi
        popl    %ebx
        popl    %ebp
        retl

/*
 * spreadrow: the row packed into the line's second half, at EAX + 320,
 * spread over the whole line from the left, four packed bytes read before
 * their eight are written.  In each dword the low nibbles are the odd
 * pixels and the high ones the even; a byte traded between the two words
 * makes each 16-bit half two pixels in order.  Only the picture the
 * monitor shows spreads its rows: a section of its own, resident only
 * with that picture.
 */
        .section .text.spreadrow, "ax"
        .globl  _ZN5tixel9spreadrowEPh
_ZN5tixel9spreadrowEPh:
        pushw   %si
        pushw   %di
        movw    %ax, %di
        leaw    4 * PLANELINEBYTES(%di), %si
        movw    $PLANELINEBYTES, %cx
1:      lodsl
        movl    %eax, %edx
        shrl    $4, %edx
        andl    $0x0F0F0F0F, %eax       /* pixels 1, 3, 5 and 7 */
        andl    $0x0F0F0F0F, %edx       /* pixels 0, 2, 4 and 6 */
        xchgb   %al, %dh
        movw    %dx, (%di)
        movw    %ax, 2(%di)
        shrl    $16, %eax
        shrl    $16, %edx
        xchgb   %al, %dh
        movw    %dx, 4(%di)
        movw    %ax, 6(%di)
        addw    $8, %di
        loop    1b
        popw    %di
        popw    %si
        retl

/* The steps' masks, at 4 times CL less 4: 1, 2 and 4. */
        .text
        .p2align 2
masks:
        .long   0x55555555, 0x33333333, 0, 0x0F0F0F0F

        .section .note.GNU-stack, "", @progbits
