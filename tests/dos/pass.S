/*
 * PRESS.COM's passes, in machine code so that nothing but the pass itself
 * touches the registers between loading them and looking at them.
 */
        .code16
        .text
        .globl  pass, stay28, endinside

/*
 * One pass of the mode in AL: 'k' raises INT 09h, 'i' INT 28h, any other
 * mode calls DOS functions 2Ch, 19h and 0Bh.  Before it EAX..EBP, FS, GS and the top
 * half of ESP get known values (DS and ES are ours already); after it all
 * of them and the flags go into seen, in the order of struct seen.
 */
pass:
        pushl   %ebp
        pushl   %ebx
        pushl   %esi
        pushl   %edi
        pushw   %fs
        pushw   %gs
        movb    %al, %cs:mode
        movl    %esp, %cs:saved
        movl    %esp, %eax
        andl    $0xFFFF, %eax
        orl     $0xA55A0000, %eax
        movl    %eax, %esp
        movw    $0x1234, %ax
        movw    %ax, %fs
        movw    $0x4321, %ax
        movw    %ax, %gs
        movl    $0x11111111, %eax
        movl    $0x22222222, %ebx
        movl    $0x33333333, %ecx
        movl    $0x44444444, %edx
        movl    $0x55555555, %esi
        movl    $0x66666666, %edi
        movl    $0x77777777, %ebp
        sti
        cmpb    $'k', %cs:mode
        jne     1f
        int     $0x09
        jmp     2f
1:      cmpb    $'i', %cs:mode
        jne     1f
        int     $0x28
        jmp     2f
1:      movb    $0x2C, %ah
        int     $0x21
        movb    $0x19, %ah
        int     $0x21
        movb    $0x0B, %ah
        int     $0x21
2:      movl    %eax, %cs:seen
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
at21:   .long   0
old28:  .long   0
saved:  .long   0
mode:   .byte   0

        .section .note.GNU-stack, "", @progbits
