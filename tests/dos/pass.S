/*
 * PRESS.COM's passes, in machine code so that nothing but the pass itself
 * touches the registers between loading them and looking at them.
 */
#include "io/pc98.h"

        .code16
        .text
        .globl  pass, stay28, endinside, passesleft, fsat, hook09, chained09, start, flip0a

/* To done unless the top half of reg holds want. */
        .macro  tophalf reg, want
        movl    \reg, %cs:top
        cmpw    $\want, %cs:top + 2
        jne     done
        .endm

/*
 * The passes of the mode in AL, at most the count in EDX, until the word
 * at offset CX in segment fsat (TIXELR's) changes and 100 passes more have
 * run.  A pass of 'l' or 'h' does nothing, 'k' raises INT 09h, 'i' INT
 * 28h, 'c' reads a key (DOS function 08h), 'd' calls DOS functions 2Ch,
 * 19h and 0Bh.  Throughout, EAX..EDI, the top half of ESP and GS hold
 * known values, loaded once (AX again after the checks, which use it),
 * EBP the offset of the word and FS its segment; after every pass all of
 * them, DS, ES and IF are checked (of EAX, ECX and EDX only the top halves
 * where DOS answers in them).  What they held at the end, or at the first
 * difference, goes into seen, in the order of struct seen; the count left
 * into passesleft, the word as the passes found it into start.
 */
pass:
        pushl   %ebp
        pushl   %ebx
        pushl   %esi
        pushl   %edi
        pushw   %fs
        pushw   %gs
        movb    %al, %cs:mode
        movl    %edx, %cs:passesleft
        movw    %cs, %cs:ours
        movw    %cs:fsat, %fs
        movzwl  %cx, %ebp
        orl     $0x77770000, %ebp
        movl    %ebp, %cs:wantebp
        movw    %fs:(%bp), %ax
        movw    %ax, %cs:start
        movl    %esp, %cs:saved
        movl    %esp, %eax
        andl    $0xFFFF, %eax
        orl     $0xA55A0000, %eax
        movl    %eax, %esp
        movw    $0x4321, %ax
        movw    %ax, %gs
        movl    $0x22222222, %ebx
        movl    $0x55555555, %esi
        movl    $0x66666666, %edi
        movl    $0x11111111, %eax
        movl    $0x33333333, %ecx
        movl    $0x44444444, %edx
        sti
next:
        cmpb    $'k', %cs:mode
        jne     1f
        int     $0x09
        jmp     checks
1:      cmpb    $'i', %cs:mode
        jne     1f
        int     $0x28
        jmp     checks
1:      cmpb    $'c', %cs:mode
        jne     1f
        movb    $0x08, %ah
        int     $0x21
        jmp     checks
1:      cmpb    $'d', %cs:mode
        jne     checks
        movb    $0x2C, %ah
        int     $0x21
        movb    $0x19, %ah
        int     $0x21
        movb    $0x0B, %ah
        int     $0x21
checks:
        cmpl    $0x22222222, %ebx
        jne     done
        cmpl    $0x55555555, %esi
        jne     done
        cmpl    $0x66666666, %edi
        jne     done
        cmpl    %cs:wantebp, %ebp
        jne     done
        tophalf %esp, 0xA55A
        tophalf %eax, 0x1111
        tophalf %ecx, 0x3333
        tophalf %edx, 0x4444
        cmpb    $'l', %cs:mode          /* DOS answers in AX, CX and DX; the others call no DOS */
        je      1f
        cmpb    $'h', %cs:mode
        je      1f
        cmpb    $'k', %cs:mode
        je      1f
        cmpb    $'i', %cs:mode
        jne     2f
1:      cmpl    $0x11111111, %eax
        jne     done
        cmpl    $0x33333333, %ecx
        jne     done
        cmpl    $0x44444444, %edx
        jne     done
2:      pushfw
        popw    %cs:top
        testw   $0x200, %cs:top
        jz      done
        /* AX is free again until the next pass loads it: the segment registers, then the word. */
        movw    %ds, %ax
        cmpw    %cs:ours, %ax
        jne     done
        movw    %es, %ax
        cmpw    %cs:ours, %ax
        jne     done
        movw    %fs, %ax
        cmpw    %cs:fsat, %ax
        jne     done
        movw    %gs, %ax
        cmpw    $0x4321, %ax
        jne     done
        movw    %fs:(%bp), %ax
        cmpw    %cs:start, %ax
        je      3f
        cmpl    $100, %cs:passesleft
        jbe     3f
        movl    $100, %cs:passesleft
3:      movw    $0x1111, %ax            /* only AX served the checks: the top half stays under test */
        decl    %cs:passesleft
        jnz     next
done:   movl    %eax, %cs:seen
        movl    %ebx, %cs:seen + 4
        movl    %ecx, %cs:seen + 8
        movl    %edx, %cs:seen + 12
        movl    %esi, %cs:seen + 16
        movl    %edi, %cs:seen + 20
        movl    %ebp, %cs:seen + 24
        movl    %esp, %cs:seen + 28
        movw    %ds, %cs:seen + 32
        movw    %es, %cs:seen + 34
        movw    %fs, %cs:seen + 36
        movw    %gs, %cs:seen + 38
        pushfw
        popw    %cs:seen + 40
        movl    %cs:saved, %esp
        popw    %gs
        popw    %fs
        popl    %edi
        popl    %esi
        popl    %ebx
        popl    %ebp
        retl

/* A keyboard handler of the foreground program's own, which hands every key on to the one it found. */
hook09:
        pushf
        lcall   *%cs:chained09
        iret

/*
 * The vertical retrace (IRQ 2) of a program that draws on one graphics
 * page while the monitor shows the other: show the other page, have the
 * next retrace interrupt too (any byte to port 64h), end the interrupt.
 */
flip0a:
        pushw   %ax
        inb     $SHOWNPAGE, %al
        xorb    $1, %al
        outb    %al, $SHOWNPAGE
        outb    %al, $RETRACEARM
        movb    $EOI, %al
        outb    %al, $PICPORT
        popw    %ax
        iret

/* Hook INT 28h with a handler that only chains, and stay resident with memparas paragraphs. */
stay28:
        movw    $0x3528, %ax
        int     $0x21
        movw    %bx, %cs:old28
        movw    %es, %cs:old28 + 2
        pushw   %ds
        popw    %es
        movw    $0x2528, %ax
        movw    $chain28, %dx
        int     $0x21
        movw    $memparas, %dx
        movw    $0x3100, %ax
        int     $0x21
chain28:
        ljmp    *%cs:old28

/*
 * End this program from inside a DOS call, as DOS does when Ctrl-C or a
 * critical error aborts it: the handler that TIXELR keeps at seg:offset
 * (DX:AX) as the one it chains to is pointed at ender for one call, which
 * puts it back and ends the program without returning to TIXELR.
 */
endinside:
        movw    %ax, %cs:at21
        movw    %dx, %cs:at21 + 2
        movw    %dx, %es
        movw    %ax, %di
        movl    %es:(%di), %ebx
        movl    %ebx, %cs:real21
        movw    $ender, %es:(%di)
        movw    %cs, %es:2(%di)
        movb    $0x19, %ah
        int     $0x21
ender:
        lesw    %cs:at21, %di
        movl    %cs:real21, %ebx
        movl    %ebx, %es:(%di)
        movw    $0x4C00, %ax
        ljmp    *%cs:real21

        .data
        .balign 4
real21: .long   0
chained09:
        .long   0
at21:   .long   0
old28:  .long   0
saved:  .long   0
top:    .long   0
wantebp:
        .long   0
passesleft:
        .long   0
start:  .word   0
ours:   .word   0
fsat:   .word   0
mode:   .byte   0

        .section .note.GNU-stack, "", @progbits
