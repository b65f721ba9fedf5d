/*
 * packsmall (capture/capture.h) for TIXELR's resident part on the PC-98:
 * the same bytes as capture/packsmall.cpp, which the unit tests hold to
 * the pixels bit by bit, made fast without a table.  Four byte columns at
 * a time, a 32-bit word of each plane, turned into pixels by swapping bits
 * between the four words, all four columns in each step; n must be a
 * multiple of 4, as a whole plane line (80) is.
 *
 * Called as the compiled code calls, regparm 3: a in EAX, b in EDX, g in
 * ECX, then e, n and out on the stack; EBX, ESI, EDI and EBP kept.
 */
        .code16
        .text
        .globl  _ZN5tixel9packsmallEPKhS1_S1_S1_sPh

/* Swap the bits of x at the places of mask m moved up by n with the bits of y at m; EBP is lost. */
        .macro  swapbits x, y, n, m
        movl    \x, %ebp
        shrl    $\n, %ebp
        xorl    \y, %ebp
        andl    $\m, %ebp
        xorl    %ebp, \y
        shll    $\n, %ebp
        xorl    %ebp, \x
        .endm

_ZN5tixel9packsmallEPKhS1_S1_S1_sPh:
        pushl   %ebp
        pushl   %ebx
        pushl   %esi
        pushl   %edi
        movw    %sp, %bp
        /* b, g and e as distances from a, which SI walks */
        movw    %ax, %si
        subw    %ax, %dx
        subw    %ax, %cx
        movw    20(%bp), %bx
        subw    %ax, %bx
        pushw   %bx                     /* -2(%bp): e */
        pushw   %cx                     /* -4(%bp): g */
        pushw   %dx                     /* -6(%bp): b */
        movw    28(%bp), %di
        movw    24(%bp), %cx
        shrw    $2, %cx
        jz      done
group:
        pushw   %cx
        movl    (%si), %eax
        movw    -2(%bp), %bx
        movl    (%bx,%si), %edx
        movw    -4(%bp), %bx
        movl    (%bx,%si), %ecx
        movw    -6(%bp), %bx
        movl    (%bx,%si), %ebx
        pushw   %bp
        /*
         * a in EAX, b in EBX, g in ECX, e in EDX; in each byte, bit 7 is
         * pixel 0.  Pairs first: b above a, e above g, the even pixels in
         * one word and the odd in the other; then the pairs into nibbles,
         * e g b a from the top; then the nibbles into the bytes of the row:
         * pixels 0 and 1 in EDX, 2 and 3 in EBX, 4 and 5 in ECX, 6 and 7 in
         * EAX, of each column.
         */
        swapbits %eax, %ebx, 1, 0x55555555
        swapbits %ecx, %edx, 1, 0x55555555
        swapbits %ebx, %edx, 2, 0x33333333
        swapbits %eax, %ecx, 2, 0x33333333
        swapbits %ecx, %edx, 4, 0x0F0F0F0F
        swapbits %eax, %ebx, 4, 0x0F0F0F0F
        popw    %bp
        /*
         * Columns 0 and 1 from the low halves, then 2 and 3 from the high
         * ones: a column's four bytes are DL BL CL AL, the next one's DH BH
         * CH AH.  Two bytes swapped make them DX CX and BX AX.
         */
        .macro  twocolumns at
        xchgb   %bl, %dh
        xchgb   %al, %ch
        movw    %dx, \at(%di)
        movw    %cx, \at + 2(%di)
        movw    %bx, \at + 4(%di)
        movw    %ax, \at + 6(%di)
        .endm
        twocolumns 0
        shrl    $16, %eax
        shrl    $16, %ebx
        shrl    $16, %ecx
        shrl    $16, %edx
        twocolumns 8
        addw    $16, %di
        addw    $4, %si
        popw    %cx
        decw    %cx
        jnz     group
done:
        addw    $6, %sp
        popl    %edi
        popl    %esi
        popl    %ebx
        popl    %ebp
        retl

        .section .note.GNU-stack, "", @progbits
