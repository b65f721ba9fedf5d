/*
 * Start-up of a .COM program: DOS jumps here, to offset 100h, with CS, DS,
 * ES and SS all holding our PSP's segment and the largest free block of
 * memory given to us.
 */
        .code16
        .section .startup, "ax"
        .globl  _start
_start:
        /* PSP:02h is the segment just past our block: is the block big enough for data and stack? */
        movw    0x02, %ax
        movw    %cs, %bx
        subw    %bx, %ax
        cmpw    $memparas, %ax
        jb      nomemory

        /* The compiled code addresses the stack through ESP, so its upper half must be clear. */
        movl    $stacktop, %esp
        cld

        /* Nothing is zero in memory DOS hands over: clear the BSS. */
        movw    $bssstart, %di
        movw    $bssend, %cx
        subw    %di, %cx
        xorb    %al, %al
        rep stosb

        /* The compiled code calls and returns with 32-bit return addresses. */
        calll   dosmain
        movb    $0x4C, %ah              /* int 21h function 4Ch: exit, code in AL */
        int     $0x21

nomemory:
        /*
         * DOS may have left SP at FFFEh, past the end of a small block, where
         * our calls' return frames would land on whatever lies there, video
         * memory included.  The PSP's command tail is ours and no longer needed.
         */
        movw    $0x100, %sp
        movb    $0x40, %ah              /* int 21h function 40h: write, on standard error */
        movw    $2, %bx
        movw    $nomemorymsg, %dx
        movw    $nomemoryend - nomemorymsg, %cx
        int     $0x21
        movw    $0x4C03, %ax
        int     $0x21

nomemorymsg:
        .ascii  "Not enough core\r\n"
nomemoryend:

        .section .note.GNU-stack, "", @progbits
