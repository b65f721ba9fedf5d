/*
 * The ports of TWINS.COM's fake machine: twinout sends AL to the port
 * pushed before the call, twinin answers it in AL, each through the C++
 * of tests/dos/twins.cpp (regparm: the port in EAX, the value in EDX),
 * every other register and the flags kept, as an IN or OUT keeps them.
 */
        .code16
        .text
        .globl  twinout, twinin
twinout:
        pushf
        pushal
        movw    %sp, %bp
        movzbl  %al, %edx
        movzwl  36(%bp), %eax           /* past the registers, the flags and the return address */
        calll   twinportout
        popal
        popf
        retw    $2

twinin:
        pushf
        pushal
        movw    %sp, %bp
        movzwl  36(%bp), %eax
        calll   twinportin
        movb    %al, 28(%bp)            /* into the AL that POPAL puts back */
        popal
        popf
        retw    $2

        .section .note.GNU-stack, "", @progbits
