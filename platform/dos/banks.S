/*
 * The PC-9821's 256-colour mode, told by its readbacks, and its VRAM and
 * palette, through the bank registers
 * at E000h:0004h (the window at A800h) and E000h:0006h (B000h), each the
 * number of the 32 KiB bank its window shows, and the palette's index
 * and level ports (io/pc98.h names them all).  The two
 * windows lie one after the other, so with banks b and b + 1 in them any
 * span of up to 32 KiB from bank b on reads as one.
 *
 * Written in assembly, since the compiler's code for them would cost the
 * resident capture more than it can spare: the functions of io/hardware.h,
 * and screen256 (bitmap/screen256.h, whose bitmap/screen256.cpp is
 * Linux's and the unit tests'), by their C++ names, arguments in EAX, EDX and ECX as every DOS object
 * passes them (-mregparm=3).  Each keeps the registers a caller expects
 * kept, changing only the low halves of SI and DI, and relies on ES
 * holding our segment and the direction flag clear, as a call from C++
 * may.
 */
#include "bitmap/screen256.h"
#include "capture/capture.h"
#include "io/pc98.h"

        .code16

/*
 * int16_t screen256(): 0 unless E000h:0100h reads 00h and port 9A0h's
 * readback of index 0Ah is exactly bit 0 (bit 7 clear: FFh from a port
 * that is not there is no readback); then 480 where the readback of index
 * 0Dh and port 9A8h are each exactly bit 0 too, otherwise 400.  Nothing
 * is written before E000h:0100h has read 00h.
 */
        .section .text.screen256, "ax"
        .globl  _ZN5tixel9screen256Ev
_ZN5tixel9screen256Ev:
        xorl    %ecx, %ecx              /* the lines: none, a screen of planes */
        pushw   %ds
        movw    $REGSEG, %dx
        movw    %dx, %ds
        cmpb    $0, REGTEST
        popw    %ds
        jne     1f
        movw    $MODEREAD, %dx
        movb    $READ256, %al
        call    readsone
        jne     1f
        movw    $SCREENLINES, %cx
        movb    $READ480, %al
        call    readsone
        jne     1f
        movw    $SCANRATE, %dx
        inb     %dx, %al
        call    isone
        jne     1f
        movw    $TALLESTLINES, %cx
1:      movl    %ecx, %eax
        retl

/* Index AL's readback at port DX, 9A0h; or isone: AL itself; ZF set where it is exactly bit 0. */
readsone:
        outb    %al, %dx
        inb     %dx, %al
isone:  andb    $0x81, %al
        cmpb    $1, %al
        ret

/* void vramread(uint32_t at, uint8_t *dst, uint16_t n): at is a byte of all 16 banks, page 1 from bank 8 on. */
        .section .text.vramread, "ax"
        .globl  _ZN5tixel8vramreadEjPht
_ZN5tixel8vramreadEjPht:
        cli
        pushw   %si
        pushw   %di
        pushw   %ds
        movw    %dx, %di
        shrw    $1, %cx                 /* words */
        movw    %ax, %si
        andw    $0x7FFF, %si            /* the offset in the first bank */
        shrl    $15, %eax               /* the first bank */
        movw    $REGSEG, %dx            /* the registers */
        movw    %dx, %ds
        pushw   BANKB
        pushw   BANKA
        movw    %ax, BANKA
        incw    %ax
        movw    %ax, BANKB
        movw    $PLANE0SEG, %dx         /* the first window */
        movw    %dx, %ds
        rep movsw
        movw    $REGSEG, %dx
        movw    %dx, %ds
        popw    BANKA
        popw    BANKB
        popw    %ds
        popw    %di
        popw    %si
        sti
        retl

/* void vrampalette(uint8_t *entries, int16_t half): blue, green, red as the table has them, then 0. */
        .section .text.vrampalette, "ax"
        .globl  _ZN5tixel11vrampaletteEPhs
_ZN5tixel11vrampaletteEPhs:
        pushw   %di
        movw    %ax, %di
        movb    %dl, %ah
        shlb    $7, %ah                 /* the first index */
        movw    $ENTRIES256 / 2, %cx
        cli
        inb     $PALINDEX, %al
        movb    %al, %dh                /* the index as found */
1:      movb    %ah, %al
        outb    %al, $PALINDEX
        inb     $PALBLUE, %al
        stosb
        inb     $PALGREEN, %al
        stosb
        inb     $PALRED, %al
        stosb
        movb    $0, %al
        stosb
        incb    %ah
        loop    1b
        movb    %dh, %al
        outb    %al, $PALINDEX
        sti
        popw    %di
        retl

        .section .note.GNU-stack, "", @progbits
