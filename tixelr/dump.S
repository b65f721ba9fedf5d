/*
 * dumpscreen (dump/dump.h) for TIXELR -d: the screen copied as it stands
 * into a dump, the steps of dump/take.cpp in the same calls and writes, in
 * assembly because the compiler's code took more of the resident part's
 * memory than the plain picture's room, which the dump takes, and kept
 * the program in the foreground waiting longer.  The header, the palette,
 * the text memory, the page on display, then the glyphs of the codes the
 * rows may show and the header again.
 *
 *   int16_t dumpscreen(int16_t fd, int16_t lines, const textlayer &t)
 *   int16_t dumprows(int16_t fd, int16_t lines)     (tixelr/resident.h)
 *
 * fd, lines and t in EAX, EDX and ECX, as every DOS object passes them
 * (-mregparm=3); dumprows is dumpscreen of the text layer INT 18h's hook
 * keeps (hooks.S).  Every register kept but EAX, FS too, the functions
 * called the same way.  DS and ES hold our segment and the direction flag
 * is clear.  The screen line's buffer, work (resident.cpp), takes each
 * chunk, and while the glyphs are taken the table of the codes seen and
 * the entry being written.  The text memory and the planes are read
 * through dumpsegs, their segments, which a test may point elsewhere; the
 * BIOS's bytes where the BIOS keeps them.  In two sections: the front
 * (.text.dump) and the glyphs (.text.glyphs), which tsr.ld lays out
 * apart, so that each ends in a jump or a return.
 */
#include "capture/capture.h"
#include "dump/dump.h"
#include "io/pc98.h"
#include "shown/layout.h"

        .code16

#define SEEN 0                          /* 256 words, FFFFh an empty slot */
#define ENTRY 512                       /* the glyph being written */
#if ENTRY + 2 + 2 * DUMPHALF > DUMPCHUNK
#error "the glyphs' table and entry do not fit in the buffer"
#endif
#define SWITCHES (2 * (TEXTCELLS - SWITCHCELLS))
#define ATTRS ((ATTRSEG - CODESEG) * 16) /* from a cell's code word to its attribute */

        .section .text.dump, "ax"
        .globl  _Z8dumprowsss, _ZN5tixel10dumpscreenEssRKNS_9textlayerE
_Z8dumprowsss:
        movw    $textlayer, %cx
_ZN5tixel10dumpscreenEssRKNS_9textlayerE:
        pushal
        pushw   %fs                     /* the glyphs' text memory; the program's, like every register */
        movw    %sp, unwind             /* where a failed write comes back to */
        movw    %ax, %bp                /* fd, throughout */
        movw    %dx, %si                /* lines */
        movw    %cx, %bx                /* t */

        /* The flags: a 256-colour screen, or planes with the fourth there; the text layer shown. */
        movb    2(%bx), %cl
        shlb    $2, %cl
.if DUMPTEXTON != 1 << 2
        .error  "the text layer's flag is no longer its shown byte moved up two"
.endif
        orw     %si, %si
        jz      1f
        orb     $DUMP256, %cl
        jmp     2f
1:      pushw   %cx
        calll   _ZN5tixel11fourthplaneEv
        popw    %cx
        testb   %al, %al
        jz      2f
        orb     $DUMPFOURTH, %cl

        /* The header, field after field; the glyphs' count and bytes and the file's size 0 until known. */
2:      movw    $hdr, %di
        movl    $0x44584954, %eax       /* "TIXD" */
        stosl
        movw    $0x504D, %ax            /* "MP" */
        stosw
        movb    $DUMPFORMAT, %al
        movb    %cl, %ah
        stosw
        pushw   %ds
        pushw   $0
        popw    %ds
        movb    TEXTMODE, %al
        stosb
        movb    GRAPHMODE, %al
        stosb
        movb    LINEMODE, %al
        stosb
        popw    %ds
        inb     $SHOWNPAGE, %al
        stosb
        movw    %si, %ax
        movw    $DUMPPAL256, %cx
        movw    $SCREENPIXELS, %dx
        testw   %ax, %ax
        jnz     3f
        movw    $SCREENLINES, %ax
        movw    $DUMPPAL16, %cx
        shrw    %dx                     /* the planes: half a byte a pixel */
3:      stosw                           /* the lines */
        pushw   %ax
        movw    (%bx), %ax              /* the text start */
        stosw
        popw    %ax
        xchgw   %ax, %cx
        stosw                           /* the palette's bytes */
        movw    $DUMPTEXT, %ax
        stosw
        xchgw   %ax, %cx
        mulw    %dx                     /* the graphics' bytes */
        stosw
        xchgw   %ax, %dx
        stosw
        xorw    %ax, %ax
        movw    $(DUMPHDR - DUMPGLYPHS) / 2, %cx
        rep stosw
        movw    $hdr, %di
        movw    $DUMPHDR, %cx
        call    write

        /* The palette: the registers of either mode, the index put back as found. */
        movw    $work, %di
        testw   %si, %si
        jz      6f
        xorw    %bx, %bx
5:      movw    %di, %ax
        movw    %bx, %dx
        calll   _ZN5tixel11vrampaletteEPhs
        movw    $DUMPPAL256 / 2, %cx
        call    write
        xorb    $1, %bl
        jnz     5b
        jmp     9f
6:      pushw   %di
        movb    $0xFF, %al
        movw    $DUMPPAL16, %cx
        rep stosb
        popw    %di
        /* In the 8-colour mode the index port is the digital palette's: not touched. */
        testb   $DUMPFOURTH, hdr + DUMPFLAGS
        jz      8f
        pushw   %di
        cli
        inb     $PALINDEX, %al
        stosb
        cmpb    $(DUMPPAL16 - 1) / 3, %al
        jae     7f
        movb    %al, %ah
        xorw    %cx, %cx
1:      movb    %cl, %al
        outb    %al, $PALINDEX
        inb     $PALBLUE, %al
        stosb
        inb     $PALGREEN, %al
        stosb
        inb     $PALRED, %al
        stosb
        incw    %cx
        cmpb    $(DUMPPAL16 - 1) / 3, %cl
        jb      1b
        movb    %ah, %al
        outb    %al, $PALINDEX
7:      sti
        popw    %di
8:      movw    $DUMPPAL16, %cx
        call    write

        /* The text memory, which no page register moves. */
9:      movw    $segs, %bx
        xorw    %si, %si
1:      movw    $DUMPTEXTCHUNK, %cx
        call    far
        call    write
        cmpw    $DUMPTEXT, %si
        jb      1b

        /* The page on display, every chunk of it from that page: a 256-colour screen's lines, or the planes. */
        movw    hdr + DUMPLINES, %cx
        testb   $DUMP256, hdr + DUMPFLAGS
        jz      3f
        xorl    %esi, %esi
        cmpw    $SCREENLINES, %cx       /* page 1 where the register reads 1 at 400 lines */
        jne     2f
        cmpb    $1, hdr + DUMPPAGE
        jne     2f
        movl    $VRAMPAGE, %esi
2:      pushw   %cx
        movl    %esi, %eax
        movw    %di, %dx
        movw    $SCREENPIXELS, %cx
        calll   _ZN5tixel8vramreadEjPht
        movw    $SCREENPIXELS, %cx
        call    write
        addl    $SCREENPIXELS, %esi
        popw    %cx
        loop    2b
        jmp     glyphs
3:      incw    %bx
        incw    %bx
        xorw    %si, %si
4:      movb    hdr + DUMPPAGE, %al
        calll   _ZN5tixel8showpageEh
        pushw   %ax                     /* the CPU's page, to put back */
        movw    $DUMPCHUNK, %cx
        call    far
        popw    %ax
        calll   _ZN5tixel7cpupageEs
        movw    $DUMPCHUNK, %cx
        call    write
        cmpw    $DUMPPLANES / 4, %si
        jb      4b
        cmpw    $segs + 8, %bx
        jb      3b
        jmp     glyphs

        /*
         * The glyphs: the rows from the text start down a screen, and at
         * 480 lines those of the second area.  The rest lies behind INT 18h's
         * hook (tsr.ld).
         */
        .section .text.glyphs, "ax"
glyphs: movw    $work + SEEN, %di
        movw    $-1, %ax
        movw    $256, %cx
        rep stosw
        movw    $DUMPSEEN, room
        movw    segs, %fs
        movw    hdr + DUMPSTART, %si
        movw    $DUMPROWS * ROWCELLS, %cx
        call    glyphrun
        cmpw    $SCREENLINES, hdr + DUMPLINES
        jbe     1f
        xorw    %si, %si
        movw    $DUMPAREA2 * ROWCELLS, %cx
        call    glyphrun

        /* The sizes known only now, into the header on disk. */
1:      movzwl  hdr + DUMPPALBYTES, %eax
        addl    hdr + DUMPGRAPHBYTES, %eax
        addl    hdr + DUMPGLYPHBYTES, %eax
        addl    $DUMPHDR + DUMPTEXT, %eax
        movl    %eax, hdr + DUMPSIZE
        movswl  %bp, %eax
        xorl    %edx, %edx
        xorl    %ecx, %ecx              /* from the start */
        calll   _ZN5tixel5dseekEsiNS_8seekfromE
        testl   %eax, %eax
        js      fail
        movw    $hdr, %di
        movw    $DUMPHDR, %cx
        call    write
        clc
done:   popw    %fs
        popal
        sbbw    %ax, %ax                /* 0, or -1 after a failure */
        retl

/* A write failed: back to dumpscreen's frame, -1 with syserr set. */
fail:   movw    unwind, %sp
        stc
        jmp     done

/* CX bytes, a multiple of 4, from byte SI of the segment at (BX) into work, SI moved past them; DI work. */
far:    movw    $work, %di
        pushw   %cx
        pushw   %ds
        movw    (%bx), %ds
        shrw    $2, %cx
        rep movsl
        popw    %ds
        popw    %cx
        movw    $work, %di
        ret

/* rawwrite(fd, DI, CX bytes), DI kept; to fail when it fails. */
write:  movswl  %bp, %eax
        movzwl  %di, %edx
        movzwl  %cx, %ecx
        calll   _ZN5tixel8rawwriteEsPKvt
        testw   %ax, %ax
        js      fail
        ret

/*
 * The glyphs of a run of CX cells from byte SI of the text memory (FS), a
 * cell a word on, going on at its start past its end.
 */
glyphrun:
1:      andw    $2 * TEXTCELLS - 2, %si
        movw    %fs:(%si), %ax
        testb   %ah, %ah
        jnz     2f                      /* two bytes: counted whatever its attribute */
        cmpw    $SWITCHES, %si
        jae     5f                      /* the memory switches: no attribute */
        testb   $ATTRSHOW, %fs:ATTRS(%si)
        jz      5f
2:      movzbl  %al, %ebx
        xorb    %ah, %bl
3:      movw    work + SEEN(,%ebx,2), %dx
        cmpw    %ax, %dx
        je      5f                      /* seen; FFFFh too, which the table cannot tell from an empty slot */
        incw    %dx
        jz      4f
        incb    %bl
        jmp     3b
4:      cmpw    $0, room                /* into the table while it has room */
        je      6f
        movw    %ax, work + SEEN(,%ebx,2)
        decw    room
6:      pushw   %cx
        call    glyph
        popw    %cx
5:      incw    %si
        incw    %si
        loop    1b
        ret

/* Write the glyph of code AX: its word, then its 16 lines, and the right half's 16 for a two-byte code. */
glyph:  movw    $work + ENTRY, %di
        stosw
        xchgb   %al, %ah
        outb    %al, $CGHIGH
        movb    %ah, %al
        outb    %al, $CGLOW
        movb    $CGLEFT, %dl
1:      movb    %dl, %al
        outb    %al, $CGLINE
        inb     $CGDATA, %al
        stosb
        incb    %dl
        testb   $DUMPHALF - 1, %dl
        jnz     1b
        cmpb    $CGLEFT + DUMPHALF, %dl
        jne     2f                      /* the right half's done, if any */
        movb    $0, %dl
        cmpb    $0, work + ENTRY + 1
        jne     1b
2:      movw    %di, %cx
        movw    $work + ENTRY, %di
        subw    %di, %cx
        incw    hdr + DUMPGLYPHS
        addw    %cx, hdr + DUMPGLYPHBYTES
        adcw    $0, hdr + DUMPGLYPHBYTES + 2
        jmp     write

/* Where the text memory and the planes are read: the machine's segments, or a test's own. */
        .section .data.dump, "aw"
        .globl  dumpsegs
dumpsegs:
segs:   .word   CODESEG, PLANE0SEG, PLANE1SEG, PLANE2SEG, PLANE3SEG

        .section .bss.dump, "aw", @nobits
hdr:    .skip   DUMPHDR
        .balign 2
unwind: .skip   2                       /* the stack at dumpscreen's frame */
room:   .skip   2                       /* the codes the table of those seen may take yet */

        .section .note.GNU-stack, "", @progbits
