/*
 * shown256 (shown/shown.h) for TIXELR: the picture the monitor shows of
 * a 256-colour screen, the steps of shown/shown256.cpp, in assembly
 * because the compiler's code for them took more of the resident part's
 * memory than it has.  First which entries the pixels of the page on
 * display use, then each text colour's entry, half by half of the palette
 * and colour by colour over each half: one holding exactly its colour,
 * else one no pixel uses, set to its colour, else the nearest of those the
 * pixels use or another text colour holds exactly; then the headers and
 * the colour table, and the lines through shown().
 *
 *   int16_t shown256(int16_t fd, monitor &m, uint8_t *line, const uint8_t *text)
 *
 * fd, m and line in EAX, EDX and ECX, text on the stack, as
 * every DOS object passes them (-mregparm=3); EBX, ESI, EDI and EBP kept,
 * the compiled functions called the same way.  DS, ES and SS hold our
 * segment and the direction flag is clear.
 */
#include "bitmap/screen256.h"
#include "capture/capture.h"
#include "io/pc98.h"
#include "shown/layout.h"

        .code16

/* The arguments on the stack, and the frame's places, from BP. */
#define TEXT 20
#define FD -2
#define M -4
#define LINE -6
#define HALF -8         /* 0 or 128: the half of the colour table at hand */
#define SET -10         /* a bit for each text colour set into an entry no pixel uses */
#define FAR -30         /* for each text colour, how far the entry chosen is from it: 0 is exact */
#define USED -62        /* a bit for each entry the pixels use, or a text colour has taken */
#define MASKR -64       /* the text colour at hand, its red, green and blue levels, each 0 or FFh */
#define MASKG -65
#define MASKB -66
#define FRAME 66

#define HALFENTRIES (ENTRIES256 / 2)

        .section .text.shown256, "ax"
        .globl  _ZN5tixel8shown256EsRNS_7monitorEPhPKh
_ZN5tixel8shown256EsRNS_7monitorEPhPKh:
        pushl   %ebp
        pushl   %edi
        pushl   %esi
        pushl   %ebx
        movw    %sp, %bp
        subw    $FRAME, %sp
        movw    %ax, FD(%bp)
        movw    %dx, M(%bp)
        movw    %cx, LINE(%bp)
        movw    %dx, %si
        movb    $1, MONITOR256(%si)
        /*
         * At 480 lines the monitor shows banks 0 to 9 whatever the page register
         * reads, and the BIOS makes a text row 19 lines high, 24 in the 20-line
         * mode (0:053Bh says so too): a quarter more, less one.
         */
        cmpw    $SCREENLINES, MONITORHEIGHT(%si)
        je      0f
        movb    $0, MONITORPAGE(%si)
        movb    MONITORROWLINES(%si), %al
        shrb    $2, %al
        decb    %al
        addb    %al, MONITORROWLINES(%si)
0:      leaw    USED(%bp), %di          /* no entry used, every text colour as far as can be */
        movw    $ENTRIES256 / 16, %cx
        xorw    %ax, %ax
        rep stosw
        movw    $8, %cx
        decw    %ax
        rep stosw
        movw    %cx, SET(%bp)           /* none set: CX is 0 */

        /*
         * The entries the pixels use, a line at a time, of the page on display as
         * the picture began (page 1 where its register read 1); none where the
         * graphics are not shown.
         */
        cmpb    $0, MONITORGRAPHICS(%si)
        je      palette
        xorl    %edi, %edi              /* the byte a line begins at, which vramread keeps */
        cmpb    $1, MONITORPAGE(%si)
        jne     0f
        movl    $VRAMPAGE, %edi
0:      movw    MONITORHEIGHT(%si), %bx
1:      movl    %edi, %eax              /* the banks' routines take their pointers and counts in 16 bits */
        movw    LINE(%bp), %dx
        movw    $SCREENPIXELS, %cx
        calll   _ZN5tixel8vramreadEjPht
        movw    LINE(%bp), %si
        movw    $SCREENPIXELS, %cx
2:      lodsb
        movzbw  %al, %ax
        btsw    %ax, USED(%bp)
        loop    2b
        addl    $SCREENPIXELS, %edi
        decw    %bx
        jnz     1b

/* Each half of the palette, each text colour over it: the nearest entry, exact ones whether used or not. */
palette:
        movw    $0, HALF(%bp)
3:      movw    LINE(%bp), %ax
        movw    HALF(%bp), %dx
        shrw    $7, %dx
        calll   _ZN5tixel11vrampaletteEPhs
        xorw    %di, %di                /* twice the text colour */
4:      movw    TEXT(%bp), %bx          /* its levels, all or nothing: each a mask of a level's difference */
        addw    %di, %bx
        addw    %di, %bx
        movw    (%bx), %ax
        movw    %ax, MASKB(%bp)
        movb    2(%bx), %al
        movb    %al, MASKR(%bp)
        movw    FAR(%bp,%di), %si       /* the nearest so far */
        movw    LINE(%bp), %bx
        movw    $HALFENTRIES, %cx
/* An entry at BX, blue, green, red: how far from the text colour, the sum of the levels' differences. */
5:      movb    (%bx), %al
        xorb    MASKB(%bp), %al
        movzbw  %al, %dx
        movb    1(%bx), %al
        xorb    MASKG(%bp), %al
        movzbw  %al, %ax
        addw    %ax, %dx
        movb    2(%bx), %al
        xorb    MASKR(%bp), %al
        movzbw  %al, %ax
        addw    %ax, %dx
        cmpw    %si, %dx
        jae     7f
        movw    %bx, %ax                /* nearer: the entry's number */
        subw    LINE(%bp), %ax
        shrw    $2, %ax
        addw    HALF(%bp), %ax
        testw   %dx, %dx
        jz      6f
        btw     %ax, USED(%bp)          /* not exact: only an entry the pixels use */
        jnc     7f
6:      movw    %dx, %si
        testw   %dx, %dx                /* exact: taken, whether the pixels use it or not */
        jnz     8f
        btsw    %ax, USED(%bp)
8:      pushw   %bx
        pushw   %di
        movw    M(%bp), %bx
        shrw    $1, %di
        movb    %al, MONITORINK(%bx,%di)
        popw    %di
        popw    %bx
7:      addw    $4, %bx
        loop    5b
        movw    %si, FAR(%bp,%di)
        addw    $2, %di
        cmpw    $16, %di
        jb      4b
        addw    $HALFENTRIES, HALF(%bp)
        cmpw    $2 * HALFENTRIES, HALF(%bp)
        jb      3b

        /* An entry no pixel uses, nor a text colour exactly, goes to each other text colour while there is one. */
        movw    M(%bp), %si
        xorw    %ax, %ax                /* the next entry to try */
        xorw    %di, %di
        xorw    %bx, %bx
10:     cmpw    $0, FAR(%bp,%di)
        je      13f
11:     cmpw    $2 * HALFENTRIES, %ax
        jae     13f
        btw     %ax, USED(%bp)
        jnc     12f
        incw    %ax
        jmp     11b
12:     movb    %al, MONITORINK(%bx,%si)
        incw    %ax
        btsw    %bx, SET(%bp)
13:     incw    %bx
        addw    $2, %di
        cmpw    $16, %di
        jb      10b

        /* The headers: header256's with the screen's lines, and the length they make. */
        movw    $_ZN5tixel9header256E, %si
        movw    LINE(%bp), %di
        movw    $FIELDBYTES / 2, %cx
        rep movsw
        movw    LINE(%bp), %di
        movw    M(%bp), %si
        movw    MONITORHEIGHT(%si), %ax
        movw    %ax, FIELDHEIGHT(%di)
        movw    $SCREENPIXELS, %dx
        mulw    %dx
        addw    $OFFBITS256, %ax
        adcw    $0, %dx
        movw    %ax, FIELDSIZE(%di)
        movw    %dx, FIELDSIZE + 2(%di)

        /* The colour table, a half a write, the first behind the headers; the text colours set into theirs. */
        movw    $0, HALF(%bp)
14:     movw    LINE(%bp), %di
        cmpw    $0, HALF(%bp)
        jne     15f
        addw    $FIELDBYTES, %di
15:     movw    %di, %ax
        movw    HALF(%bp), %dx
        shrw    $7, %dx
        calll   _ZN5tixel11vrampaletteEPhs
        movw    M(%bp), %si
        xorw    %bx, %bx
16:     btw     %bx, SET(%bp)
        jnc     17f
        movzbw  MONITORINK(%bx,%si), %ax
        movb    %al, %dl
        andb    $0x80, %dl
        cmpb    HALF(%bp), %dl
        jne     17f
        andw    $0x7F, %ax
        shlw    $2, %ax
        pushw   %si
        pushw   %di
        addw    %ax, %di
        movw    %bx, %si
        shlw    $2, %si
        addw    TEXT(%bp), %si
        movsl
        popw    %di
        popw    %si
17:     incw    %bx
        cmpw    $8, %bx
        jb      16b
        movswl  FD(%bp), %eax
        movzwl  LINE(%bp), %edx
        movl    $HALFENTRIES * 4, %ecx
        cmpw    $0, HALF(%bp)
        jne     18f
        addw    $FIELDBYTES, %cx
18:     calll   _ZN5tixel8rawwriteEsPKvt
        testw   %ax, %ax
        js      19f
        addw    $HALFENTRIES, HALF(%bp)
        cmpw    $2 * HALFENTRIES, HALF(%bp)
        jb      14b

        /* The lines. */
        movw    FD(%bp), %ax            /* shown takes the low halves alone */
        movw    M(%bp), %dx
        movw    LINE(%bp), %cx
        calll   _ZN5tixel5shownEsRKNS_7monitorEPh
19:     movw    %bp, %sp
        popl    %ebx
        popl    %esi
        popl    %edi
        popl    %ebp
        retl

        .section .note.GNU-stack, "", @progbits
