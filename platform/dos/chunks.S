/*
 * tixel (capture/capture.h) for TIXEL.COM: the planes of a rectangle,
 * bottom line first, packed by packline into chunks of up to 100 rows,
 * a chunk a write; the steps of capture/chunks.cpp, which is Linux's and
 * the unit tests', in assembly because the compiler's code took more of
 * TIXEL.COM's 4.5 KiB than it can spare.
 *
 *   int16_t tixel(int16_t fd, const rect &r)
 *
 * fd and r in EAX and EDX, as every DOS object passes them
 * (-mregparm=3); EBX, ESI, EDI and EBP kept, the functions called the
 * same way, packline's last three arguments on the stack.  DS and ES hold
 * our segment and the direction flag is clear.
 */
#include "capture/capture.h"
#include "io/pc98.h"

        .code16

#define CHUNKLINES 100
#define CHUNKBYTES CHUNKLINES * PLANELINEBYTES * 4

/* One area: the packed rows of a chunk, then the four plane copies of the line being taken. */
        .section .bss.chunks, "aw", @nobits
chunkbuf:
        .space  CHUNKBYTES
planebuf:
        .space  4 * PLANELINEBYTES

        .section .text.tixel, "ax"
        .globl  _ZN5tixel5tixelEsRKNS_4rectE
_ZN5tixel5tixelEsRKNS_4rectE:
        pushl   %ebp
        pushl   %edi
        pushl   %esi
        pushl   %ebx
        movw    %dx, %bx                /* r */
        movw    RECTWIDTH(%bx), %bp     /* the plane bytes of a line in EBP's high half, fd in its low */
        addw    $7, %bp
        shrw    $3, %bp
        shll    $16, %ebp
        movw    %ax, %bp
        movb    $MODE16, %al
        outb    %al, $MODEPORT
        movw    RECTY1(%bx), %si        /* the rectangle's bottom left byte in the planes */
        addw    RECTLINES(%bx), %si
        decw    %si
        imulw   $PLANELINEBYTES, %si, %si
        movw    RECTX1(%bx), %ax
        shrw    $3, %ax
        addw    %ax, %si
        movw    RECTLINES(%bx), %bx     /* the lines left */

/* A chunk: up to 100 lines, or those left, packed into chunkbuf from EDI on, a pointer for packline. */
1:      movl    $chunkbuf, %edi
        movw    $CHUNKLINES, %cx
2:      pushw   %cx
        movw    $planebuf, %cx          /* the planes' line, one after another */
        movw    $PLANE0SEG, %ax
3:      pushw   %ax
        pushw   %cx
        movzwl  %ax, %eax
        movzwl  %si, %edx
        movzwl  %cx, %ecx
        calll   _ZN5tixel9planereadEttPh
        popw    %cx
        popw    %ax
        addw    $PLANELINEBYTES, %cx
        /* A800h, B000h and B800h lie 800h paragraphs apart, then E000h: after it, E800h ends the line. */
        addb    $(PLANE1SEG - PLANE0SEG) >> 8, %ah
        cmpb    $PLANE2SEG >> 8, %ah
        jbe     3b
        cmpb    $PLANE3SEG >> 8, %ah
        movb    $PLANE3SEG >> 8, %ah
        jbe     3b
        subw    $PLANELINEBYTES, %si
        movl    %ebp, %eax              /* packline(a, b, g, e, n, out) */
        shrl    $16, %eax
        pushl   %edi
        pushl   %eax
        pushl   $planebuf + 3 * PLANELINEBYTES
        movl    $planebuf + 2 * PLANELINEBYTES, %ecx
        movl    $planebuf + PLANELINEBYTES, %edx
        movl    $planebuf, %eax
        calll   _ZN5tixel8packlineEPKhS1_S1_S1_sPh
        popl    %eax
        popl    %eax                    /* n */
        popl    %edx
        shlw    $2, %ax                 /* four bytes of pixels a plane byte */
        addw    %ax, %di
        popw    %cx
        decw    %bx
        jz      4f
        loop    2b
4:      movl    $chunkbuf, %edx         /* the chunk, one write */
        movw    %di, %cx
        subw    %dx, %cx
        movzwl  %cx, %ecx
        movswl  %bp, %eax
        calll   _ZN5tixel8rawwriteEsPKvt
        testw   %ax, %ax
        js      5f
        testw   %bx, %bx
        jnz     1b
        xorw    %ax, %ax
5:      popl    %ebx
        popl    %esi
        popl    %edi
        popl    %ebp
        retl

        .section .note.GNU-stack, "", @progbits
