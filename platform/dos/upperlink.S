/*
 * linkupper and putlink (io/services.h) on MS-DOS: DOS's upper memory
 * link, int 21h function 5802h to ask it, 5803h to switch it (BX 1 on,
 * 0 off).  In assembly because the compiler's code for the two took more
 * of TIXEL.COM and of TIXELR's resident part than the walk inline did.
 *
 *   int16_t linkupper(): the link as found, 0 or 1, switched on when it
 *   was 0; DOS's error code where there is no link (the carry set).
 *   void putlink(int16_t found): switched off again when found is 0.
 *
 * found in EAX, as every DOS object passes it (-mregparm=3); EBX kept.
 */
        .code16

        .section .text.upperlink, "ax"
        .globl  _ZN5tixel9linkupperEv, _ZN5tixel7putlinkEs
_ZN5tixel9linkupperEv:
        movw    $0x5802, %ax
        int     $0x21
        jc      2f                      /* no link: the error code, which is not 0 */
        movb    $0, %ah
        movw    $1, %dx                 /* on, where it was off */
        jmp     1f
_ZN5tixel7putlinkEs:
        xorw    %dx, %dx                /* off, where linkupper found it so */
1:      testw   %ax, %ax
        jnz     2f
        pushl   %ebx
        movw    %dx, %bx
        movw    $0x5803, %ax
        int     $0x21                   /* AX: what DOS answers, of no use */
        popl    %ebx
        xorw    %ax, %ax                /* linkupper's: the link was found off */
2:      retl

        .section .note.GNU-stack, "", @progbits
