/*
 * Start-up of a .COM program: DOS jumps here, to offset 100h, with CS, DS,
 * ES and SS all holding our PSP's segment and the largest free block of
 * memory given to us.
 */
        .code16
        .section .startup, "ax"
        .globl  _start
_start:
        /*
         * Below a 386 the rest of this program cannot run, so this check comes first and uses only
         * what an 8086 executes.  FLAGS bits 12 to 15 tell the processors apart: an 8086, 80186 or
         * V30 keeps bit 15 set, a 286 in real mode keeps bits 12 to 14 clear, and a 386 keeps bit 15
         * clear and lets bits 12 to 14 be set.
         */
        pushf
        pushf
        popw    %ax
        movb    $0x70, %ah              /* bits 12 to 14 set, bit 15 and TF, IF, DF, OF clear */
        pushw   %ax
        popf
        pushf
        popw    %ax
        popf
        andb    $0xF0, %ah              /* sign: bit 15 stuck; zero: bits 12 to 14 stuck */
        movw    $oldcpumsg, %dx
        movw    $oldcpuend - oldcpumsg, %cx
        jle     refuse
cpuok:
        /* PSP:02h is the segment just past our block: is the block big enough for data and stack? */
        movw    0x02, %ax
        movw    %cs, %bx
        subw    %bx, %ax
        cmpw    $memparas, %ax
        movw    $nomemorymsg, %dx
        movw    $nomemoryend - nomemorymsg, %cx
        jb      refuse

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

refuse:
        /*
         * The message at DX, CX bytes long, on standard error, and exit code 3.  DOS may have left SP
         * at FFFEh, past the end of a small block, where the interrupt frames would land on whatever
         * lies there, video memory included.  The PSP's command tail is ours and no longer needed.
         */
        movw    $0x100, %sp
        movb    $0x40, %ah              /* int 21h function 40h: write */
        movw    $2, %bx
        int     $0x21
        movw    $0x4C03, %ax
        int     $0x21

oldcpumsg:
        .ascii  "TIXEL needs a 386 or better\r\n"
oldcpuend:
nomemorymsg:
        .ascii  "Not enough core\r\n"
nomemoryend:

        .section .note.GNU-stack, "", @progbits
