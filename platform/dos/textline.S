/*
 * TIXELR's drawing of the text layer over one screen line of the picture
 * the monitor shows: void textline(const monitor &m, int16_t y, uint8_t
 * *out), the rules of shown/textline.cpp cell for cell, from the row in
 * cells.  In assembly because a picture draws 32,000 lines of cells (80
 * a line, 400 lines): the compiler's code took half as many instructions
 * again for each, and more memory than the resident part could spare.
 *
 * The character generator is told only what changed since the last glyph:
 * a port access costs the bus a microsecond or so, and along a line of
 * text mostly the code's low byte changes.  At each line it is told again
 * all that the drawing takes it to hold, so that whatever else set it in
 * between costs no more than that line.
 *
 * Arguments in EAX, EDX and ECX as every DOS object passes them
 * (-mregparm=3); only the low halves of the registers change, and those a
 * caller expects kept are put back.  DS and ES hold our segment, as SS
 * does, and the direction flag is clear.
 */
#include "io/pc98.h"
#include "shown/textline.h"

        .code16

/* What the line's drawing keeps: in BH, bits of the line's own. */
#define GLYPHS 0x01     /* the line is one of the 16 glyph lines of its cells */
#define UNDER 0x02      /* the line is the one the underline falls on */
#define SIMPLE 0x04     /* attribute bit 4 draws blocks */

        .section .bss.textline, "aw", @nobits
left:   .byte   0               /* the glyph line with CGLEFT: a left half's, a one-cell character's */
block:  .byte   0               /* which block of 4 lines: the line in its cell, over 4 */
before: .byte   0               /* the attribute of the cell shown before, for the underline */
cellstep: .word 0               /* CELLBYTES or twice that, in 40 columns */
pxstep: .word   0               /* 8 pixels or 16 */
/* What the character generator was last told, and the byte it gave. */
cgcode: .word   0
cgline: .byte   0
cgbyte: .byte   0

        .section .text.textline, "ax"
        .globl  _ZN5tixel8textlineERKNS_7monitorEsPh
_ZN5tixel8textlineERKNS_7monitorEsPh:
        pushw   %bp
        pushw   %si
        pushw   %di
        pushw   %bx
        movw    %ax, %si                /* m */
        movw    %cx, %bp                /* the first cell's pixels */
        xorb    %bh, %bh
        movb    %bh, before
        cmpb    $0, MONITORSIMPLE(%si)
        je      1f
        orb     $SIMPLE, %bh
1:      movw    $CELLBYTES, cellstep
        movw    $8, pxstep
        cmpb    $0, MONITORCOLS40(%si)
        je      2f
        movw    $2 * CELLBYTES, cellstep
        movw    $16, pxstep
2:      movb    %dl, %al                /* the underline's line: every sixteenth */
        andb    $15, %al
        cmpb    $15, %al
        jne     3f
        orb     $UNDER, %bh
3:      movw    %dx, %ax                /* y over the cell's height: the line in its cell in AH */
        movb    $16, %cl
        cmpb    $0, MONITORLINES20(%si)
        je      4f
        movb    $20, %cl
4:      divb    %cl
        movb    %ah, %al
        shrb    $2, %al
        movb    %al, block
        movb    %ah, %al
        cmpb    $16, %cl
        je      5f
        subb    $2, %al                 /* 20 lines: two blank lines above the glyph's 16 */
5:      cmpb    $16, %al                /* unsigned: a blank line below them or above is 16 and over */
        jae     6f
        orb     $GLYPHS, %bh
6:      orb     $CGLEFT, %al
        movb    %al, left

        movb    cgcode + 1, %al         /* the character generator told again what it is taken to hold */
        outb    %al, $CGHIGH
        movb    cgcode, %al
        outb    %al, $CGLOW
        movb    cgline, %al
        outb    %al, $CGLINE
        inb     $CGDATA, %al
        movb    %al, cgbyte

        movw    $_ZN5tixel5cellsE, %si
/* A cell: its code word in CX, its attribute in AH, its colour in DL and DH, its pixels' bits in AL. */
cell:   movw    (%si), %cx
        movb    2(%si), %ah
        movb    %ah, %dl
        shrb    $5, %dl
        addb    $TEXTINK, %dl
        movb    %dl, %dh
        xorb    %al, %al
        testb   $CELLRIGHT, %ah         /* a right half is never blocks */
        jnz     glyph
        testb   $SIMPLE, %bh
        jz      glyph
        testb   $ATTRVLINE, %ah
        jz      glyph
        /* Blocks of the code byte: bit k on the left, bit 4 + k on the right; a two-byte code draws none. */
        testb   $ATTRSHOW, %ah
        jz      attrs
        testb   %ch, %ch
        jnz     attrs
        movb    %cl, %al
        movb    block, %cl
        shrb    %cl, %al
        rolb    $4, %al
        andw    $0x11, %ax              /* bit k to 10h, bit 4 + k to 01h, times 15 */
        imulw   $15, %ax, %ax
        movb    2(%si), %ah
        jmp     attrs

glyph:  testb   $GLYPHS, %bh
        jz      attrs
        testb   $ATTRSHOW, %ah
        jz      attrs
        movb    left, %bl               /* the line: a right half's without CGLEFT */
        testb   $CELLRIGHT, %ah
        jz      1f
        andb    $~CGLEFT, %bl
1:      cmpw    %cx, cgcode
        jne     2f
        cmpb    %bl, cgline
        jne     4f
        movb    cgbyte, %al             /* told all of it already */
        jmp     attrs
2:      cmpb    %ch, cgcode + 1
        je      3f
        movb    %ch, %al
        outb    %al, $CGHIGH
3:      cmpb    %cl, cgcode
        je      5f
        movb    %cl, %al
        outb    %al, $CGLOW
5:      movw    %cx, cgcode
4:      cmpb    %bl, cgline
        je      6f
        movb    %bl, %al
        outb    %al, $CGLINE
        movb    %bl, cgline
6:      inb     $CGDATA, %al
        movb    %al, cgbyte

attrs:  testb   $ATTRREVERSE, %ah
        jz      1f
        notb    %al
1:      testb   $SIMPLE, %bh
        jnz     2f
        testb   $ATTRVLINE, %ah
        jz      2f
        orb     $0x08, %al
2:      testb   $UNDER, %bh
        jz      pixels
        testb   $ATTRUNDERLINE, before
        jz      3f
        orb     $0xF0, %al
3:      testb   $ATTRUNDERLINE, %ah
        jz      4f
        orb     $0x0F, %al
4:      movb    %ah, before

/* Left to right, up to the last pixel set: LEA keeps the flags of the shift. */
pixels: movw    %bp, %di
        cmpw    $8, pxstep
        jne     2f
1:      addb    %al, %al
        jnc     3f
        movb    %dl, (%di)
3:      leaw    1(%di), %di
        jnz     1b
        jmp     next
2:      addb    %al, %al
        jnc     4f
        movw    %dx, (%di)
4:      leaw    2(%di), %di
        jnz     2b

next:   addw    pxstep, %bp
        addw    cellstep, %si
        cmpw    $_ZN5tixel5cellsE + ROWCELLS * CELLBYTES, %si
        jb      cell

        popw    %bx
        popw    %di
        popw    %si
        popw    %bp
        retl

        .section .note.GNU-stack, "", @progbits
