/*
 * TIXELR's drawing of one screen line of the picture the monitor shows,
 * drawline below, and of the text layer over it: void textline(const
 * monitor &m, int16_t y, uint8_t *out), the rules of shown/textline.cpp
 * cell for cell, from the row in cells; and the picture of them all,
 * shown() at the end.  In assembly because a picture draws 32,000 lines of cells (80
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
#include "capture/capture.h"
#include "io/pc98.h"
#include "shown/layout.h"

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
inks:   .space  8               /* m's ink: the colour index of each text colour */
/* What the character generator was last told, and the byte it gave. */
cgcode: .word   0
cgline: .byte   0
cgbyte: .byte   0
rowat:  .word   0               /* shown's: the byte of the text memory where the row in cells begins */

        .section .text.textline, "ax"
        .globl  _ZN5tixel8textlineERKNS_7monitorEsPh
_ZN5tixel8textlineERKNS_7monitorEsPh:
        pushw   %bp
        pushw   %si
        pushw   %di
        pushw   %bx
        movw    %ax, %si                /* m */
        movw    %cx, %bp                /* the first cell's pixels */
        pushw   %si
        addw    $MONITORINK, %si
        movw    $inks, %di
        movsl
        movsl
        popw    %si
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
3:      movw    %dx, %ax                /* y over the row's height: the line in its row in AH */
        movb    MONITORROWLINES(%si), %cl
        divb    %cl
        movb    %ah, %al
        shrb    $2, %al
        movb    %al, block
        movb    %ah, %al
        subb    $15, %cl                /* blank lines above the glyph's 16: half the rest, rounded up */
        shrb    $1, %cl
        subb    %cl, %al
        cmpb    $16, %al                /* unsigned: a blank line below them or above is 16 and over */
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
        movzbw  %ah, %di
        shrw    $5, %di
        movb    inks(%di), %dl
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

/*
 * void drawline(const monitor &m, int16_t y, uint8_t *out): the graphics
 * of screen line y into out, as shown/textline.cpp draws them, then the
 * text layer over them where it is shown.  Black (the ink of text colour
 * 0) where the graphics are not shown, and on the odd lines of a 200-line
 * mode; a 256-colour screen's bytes as they are; else the plane lines of
 * the page on display into the line's first half, packed into its second
 * and spread over all of it.
 */
        .section .text.drawline, "ax"
        .globl  _ZN5tixel8drawlineERKNS_7monitorEsPh
_ZN5tixel8drawlineERKNS_7monitorEsPh:
        pushl   %ebp
        pushl   %edi
        pushl   %esi
        pushl   %ebx
        movw    %ax, %si                /* m */
        movw    %dx, %bx                /* y, then the plane line shown there */
        movw    %cx, %di                /* out */
        pushw   %dx
        cmpb    $0, MONITORGRAPHICS(%si)
        je      black
        cmpb    $0, MONITOR256(%si)
        jne     bytes
        movb    MONITORLINES(%si), %al
        cmpb    $2, %al                 /* all 400 lines, from 2 on */
        jae     1f
        testb   $1, %bl
        jnz     black
        shrw    $1, %bx
        cmpb    $1, %al                 /* the upper half, or the lower from line 200 */
        je      1f
        addw    $SCREENLINES / 2, %bx
1:      imulw   $PLANELINEBYTES, %bx, %bx
        cmpb    $0, MONITORFOURTH(%si)
        jne     2f
        pushw   %di                     /* no fourth plane: bit 3 of every pixel 0 */
        addw    $3 * PLANELINEBYTES, %di
        movw    $PLANELINEBYTES / 2, %cx
        xorw    %ax, %ax
        rep stosw
        popw    %di
2:      movzbl  MONITORPAGE(%si), %eax
        calll   _ZN5tixel8showpageEh
        movw    %ax, %bp                /* what puts the CPU's page back */
        xorw    %cx, %cx                /* the plane, times 2 */
3:      pushw   %cx
        movw    %cx, %ax
        shlw    $10, %ax                /* planes 0 to 2 lie 800h paragraphs apart, plane 3 at E000h */
        addw    $PLANE0SEG, %ax
        cmpw    $6, %cx
        jne     4f
        movw    $PLANE3SEG, %ax
4:      movzwl  %ax, %eax
        movzwl  %bx, %edx
        movzwl  %cx, %ecx
        imulw   $PLANELINEBYTES / 2, %cx, %cx
        addw    %di, %cx
        calll   _ZN5tixel9planereadEttPh
        popw    %cx
        addw    $2, %cx
        cmpw    $6, %cx
        jb      3b
        ja      5f
        cmpb    $0, MONITORFOURTH(%si)
        jne     3b
5:      movswl  %bp, %eax
        calll   _ZN5tixel7cpupageEs
        movw    %di, %ax                /* packrow and spreadrow take the low halves alone */
        leaw    4 * PLANELINEBYTES(%di), %dx
        calll   _ZN5tixel7packrowEPKhPh
        movw    %di, %ax
        calll   _ZN5tixel9spreadrowEPh
        jmp     text
bytes:  movzwl  %bx, %eax                /* of the page on display as the picture began */
        imull   $SCREENPIXELS, %eax, %eax
        cmpb    $1, MONITORPAGE(%si)
        jne     1f
        addl    $VRAMPAGE, %eax
1:      movw    %di, %dx                /* vramread takes them in 16 bits */
        movw    $SCREENPIXELS, %cx
        calll   _ZN5tixel8vramreadEjPht
        jmp     text
black:  pushw   %di
        movb    MONITORINK(%si), %al
        movw    $SCREENPIXELS, %cx
        rep stosb
        popw    %di
text:   popw    %dx                     /* y */
        cmpb    $0, MONITORTEXT(%si)
        je      6f
        movw    %si, %ax                /* textline takes the low halves alone, y in DX already */
        movw    %di, %cx
        calll   _ZN5tixel8textlineERKNS_7monitorEsPh
6:      popl    %ebx
        popl    %esi
        popl    %edi
        popl    %ebp
        retl

/*
 * int16_t shown(int16_t fd, const monitor &m, uint8_t *line): the picture,
 * the steps of shown/picture.cpp, bottom line first, one line a write,
 * each text row read as the first of its lines comes, where another row
 * begins by textat()'s rule (shown.h): 0, or -1 with syserr set.
 */
        .section .text.shown, "ax"
        .globl  _ZN5tixel5shownEsRKNS_7monitorEPh
_ZN5tixel5shownEsRKNS_7monitorEPh:
        pushl   %ebp
        pushl   %edi
        pushl   %esi
        pushl   %ebx
        movw    %ax, %bp                /* fd */
        movw    %dx, %si                /* m */
        movw    %cx, %di                /* line */
        movw    MONITORHEIGHT(%si), %bx /* the line below the one drawn next */
        movb    $1, rowat               /* odd: no row's yet */
1:      decw    %bx
        cmpb    $0, MONITORTEXT(%si)
        je      3f
        movw    %bx, %ax                /* the row in CL */
        divb    MONITORROWLINES(%si)
        movb    %al, %cl
        movw    MONITORSTART(%si), %dx  /* the first display area from the text layer's start */
        cmpw    $SCREENLINES, %bx
        jb      2f
        xorw    %dx, %dx                /* the second from the text memory's, its rows counted on */
        movw    $SCREENLINES, %ax
        divb    MONITORROWLINES(%si)
        subb    %al, %cl
2:      movb    $2 * ROWCELLS, %al
        mulb    %cl
        addw    %dx, %ax
        andw    $2 * TEXTCELLS - 2, %ax
        cmpw    %ax, rowat
        je      3f
        movw    %ax, rowat
        movzwl  %ax, %edx
        movzwl  %si, %eax
        calll   _ZN5tixel7textrowERKNS_7monitorEt
3:      movw    %si, %ax                /* drawline takes the low halves alone */
        movw    %bx, %dx
        movw    %di, %cx
        calll   _ZN5tixel8drawlineERKNS_7monitorEsPh
        movswl  %bp, %eax
        movzwl  %di, %edx
        movl    $SCREENPIXELS, %ecx
        calll   _ZN5tixel8rawwriteEsPKvt
        testw   %ax, %ax
        js      4f
        testw   %bx, %bx
        jnz     1b
4:      popl    %ebx
        popl    %esi
        popl    %edi
        popl    %ebp
        retl

        .section .note.GNU-stack, "", @progbits
