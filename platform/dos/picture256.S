/*
 * picture256 (bitmap/screen256.h) for both DOS programs: the 8-bit picture of a
 * rectangle of a 256-colour screen, the steps of bitmap/picture256.cpp, in
 * assembly because the compiler's code took more of TIXEL.COM's 4.5 KiB
 * and of the resident part's memory than they can spare.  The headers,
 * the colour table a half a write, then the rows of the page on display
 * as the capture begins, bottom line first, one line a write.
 *
 *   int16_t picture256(int16_t fd, const rect &r, uint8_t *buf, int16_t lines)
 *
 * fd, r and buf in EAX, EDX and ECX, lines on the stack, as every DOS
 * object passes them (-mregparm=3); EBX, ESI, EDI and EBP kept, the
 * functions called the same way.  DS and ES hold our segment and the
 * direction flag is clear.
 */
#include "bitmap/screen256.h"
#include "capture/capture.h"
#include "io/pc98.h"

        .code16

/* The argument on the stack, past the return address and the four registers kept. */
#define LINESARG 20
#define HALFBYTES (ENTRIES256 / 2 * 4)

        .section .text.picture256, "ax"
        .globl  _ZN5tixel10picture256EsRKNS_4rectEPhs
_ZN5tixel10picture256EsRKNS_4rectEPhs:
        pushl   %ebp
        pushl   %edi
        pushl   %esi
        pushl   %ebx
        movw    %ax, %bp                /* fd */
        movw    %dx, %bx                /* r */
        movw    %cx, %di                /* buf */

        /*
         * The headers, header256's with r's width and lines; bfSize says rows
         * as wide as the screen until the length is patched.
         */
        pushw   %di
        movw    $_ZN5tixel9header256E, %si
        movw    $FIELDBYTES / 2, %cx
        rep movsw
        popw    %di
        movw    %sp, %si
        movw    LINESARG(%si), %si      /* the screen's lines */
        movzwl  RECTLINES(%bx), %eax
        movw    %ax, FIELDHEIGHT(%di)
        imull   $SCREENPIXELS, %eax, %eax
        addl    $OFFBITS256, %eax
        movl    %eax, FIELDSIZE(%di)
        movw    RECTWIDTH(%bx), %ax
        movw    %ax, FIELDWIDTH(%di)

        /* The colour table, a half a write, the first behind the headers. */
        leaw    FIELDBYTES(%di), %ax
        xorw    %dx, %dx
        calll   _ZN5tixel11vrampaletteEPhs
        movw    $FIELDBYTES + HALFBYTES, %cx
        calll   write
        js      3f
        movw    %di, %ax
        movw    $1, %dx
        calll   _ZN5tixel11vrampaletteEPhs
        movw    $HALFBYTES, %cx
        calll   write
        js      3f

        /*
         * The bottom line's left edge, on the page on display as the capture
         * begins: every row from it, however often a program flips the pages
         * meanwhile.  Page 1 where the page register reads 1 at 400 lines; at
         * 480 the monitor shows banks 0 to 9 whatever it reads.
         */
        movw    %si, %cx
        movzwl  RECTY1(%bx), %eax
        addw    RECTLINES(%bx), %ax
        decw    %ax
        imull   $SCREENPIXELS, %eax, %esi
        movzwl  RECTX1(%bx), %eax
        addl    %eax, %esi
        cmpw    $SCREENLINES, %cx
        jne     1f
        inb     $SHOWNPAGE, %al
        decb    %al
        jnz     1f
        addl    $VRAMPAGE, %esi
1:      movw    RECTWIDTH(%bx), %cx     /* a row's bytes: the width rounded up to 4 */
        addw    $3, %cx
        andw    $~3, %cx
        movw    RECTLINES(%bx), %bx
        pushw   %cx
2:      popw    %cx                     /* the row's bytes, kept on the stack */
        pushw   %cx
        movl    %esi, %eax
        movw    %di, %dx
        calll   _ZN5tixel8vramreadEjPht
        popw    %cx
        pushw   %cx
        calll   write
        js      4f
        subl    $SCREENPIXELS, %esi
        decw    %bx
        jnz     2b
        xorw    %ax, %ax
4:      popw    %cx
3:      popl    %ebx
        popl    %esi
        popl    %edi
        popl    %ebp
        retl

/* rawwrite(fd, buf, CX bytes), its result's sign in the flags. */
write:  movswl  %bp, %eax
        movzwl  %di, %edx
        movzwl  %cx, %ecx
        calll   _ZN5tixel8rawwriteEsPKvt
        testw   %ax, %ax
        retl

        .section .note.GNU-stack, "", @progbits
