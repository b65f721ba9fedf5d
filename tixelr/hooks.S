/*
 * TIXELR's interrupt handlers, the part of it that stays in memory with
 * the capture itself.
 *
 * COPY only marks a capture as wanted; the capture runs at the first of
 * these moments at which DOS may be called: at once from INT 09h, at the
 * end of a DOS call (INT 21h), or while DOS waits for the console (INT
 * 28h).  DOS may be called when no DOS call is in progress (DOS's InDOS
 * flag, and a count of our own, since a DOS that keeps no InDOS may still
 * be inside a call), no critical error is being handled and no disk BIOS
 * call is in progress; inside INT 28h one DOS call, the console read that
 * issued it, is allowed.  A capture never starts while one runs.
 *
 * The interrupted program gets back every 32-bit register, its segment
 * registers, its stack and its flags; the capture runs on a stack of ours.
 * Every handler calls the one it replaced with the caller's flags, so that
 * DOS and the BIOS run with interrupts as the caller had them, and hands
 * back the flags they answer with.
 *
 * A program that takes the keyboard's interrupt for itself would keep COPY
 * from us: every hook that still runs while it holds the machine, the
 * retrace's too when the program arms it and chains to it, first puts us
 * back in front of it (guard09).  No interrupt is armed or unmasked here:
 * the machine's timing and interrupt controller are the program's.
 */
#include "io/pc98.h"
#include "mcb/signature.h"

        .code16

/* DOS starts a .COM at its first byte; the start-up lies in the loader, which DOS takes back. */
        .section .entry, "ax"
        jmp     _start

        .text

        .globl  int09, int1b, int21, int28, int0a, int23, int24, int18
        .globl  old09, old1b, old21, old28, old0a, old18, indos, critical, tsrsig, tsrflag, pending, busy, calls
        .globl  textshown, textstart, textlayer
        .globl  gotsr

/* The COPY key's scan code, as the keyboard's data port gives it; the keyboard's vector, INT 09h's. */
COPYKEY = 0x61
KEYVECTOR = 0x09 * 4

/*
 * Call the handler whose address is at old as an interrupt, with the flags
 * of our own caller.  The macro finds them at \at(%bp) once it has pushed
 * two words of its own: at 8, the default, when the caller's interrupt
 * frame (IP, CS, flags) is all that lies on the stack at the macro; 2 more
 * for each word the handler has pushed before it.  Comes back with the
 * flags the handler left.
 */
        .macro  chain old, at=8
        pushf                           /* room for the caller's flags */
        pushw   %bp
        movw    %sp, %bp
        pushw   %ax
        movw    \at(%bp), %ax
        movw    %ax, 2(%bp)
        popw    %ax
        popw    %bp
        lcall   *%cs:\old
        .endm

/*
 * INT 09h.  At int09, the vector of the load, the keys go on to the BIOS,
 * which never sees COPY.  A program may take the vector for itself and
 * hand no key on; guard09 then puts one of the entries before int09 in
 * its place, one entry for each program that took it, up to FRONTS, and
 * the entry hands every key on to the handler that program set, COPY too,
 * as the program would get it without us, COPY also marking a capture as
 * wanted.  Each entry pushes its place, 4 bytes for each program: where,
 * counted from old09, the handler it hands on to is kept (taken09), and
 * how far below int09 the entry lies.  The vector alone tells the entry,
 * so that a program that puts back the vector it read, whichever entry of
 * ours that was, has its next key go where keys went before it.
 */
FRONTS = 2
int09entries:
        place = FRONTS
        .rept   FRONTS
        pushw   $place * 4
        .byte   0xEB, key - . - 1       /* jmp key, short: a length known here, not left to the assembler */
        place = place - 1
        .endr
int09:
        pushw   $0
        .if     int09 - int09entries != FRONTS * 4
        .error  "an entry in front of a program is not 4 bytes long: guard09 finds its place by it"
        .endif
key:
        pushw   %bx
        pushw   %ax
        movw    %sp, %bx
        movw    %ss:4(%bx), %bx
        inb     $KEYDATA, %al
        movb    %al, %ah
        andb    $~KEYBREAK, %ah
        cmpb    $COPYKEY, %ah
        jne     handon
        testb   $KEYBREAK, %al
        jnz     1f
        cmpb    $0, %cs:busy
        jne     1f                      /* a COPY while a capture runs is dropped */
        movb    $1, %cs:pending
1:      testw   %bx, %bx
        jz      swallow                 /* the BIOS never sees COPY */
handon:
        popw    %ax
        pushf
        lcall   *%cs:old09(%bx)
        jmp     keydone
swallow:
        movb    $EOI, %al
        outb    %al, $PICPORT
        popw    %ax
keydone:
        popw    %bx
        incw    %sp                     /* past the place */
        incw    %sp
        pushw   $0
        call    trycapture
        iret

/*
 * Put us back in front of INT 09h if a program has taken it: called from
 * every hook that runs while a program holds the machine, with interrupts
 * off inside.  Whatever the vector holds, an entry of ours gives the place
 * now in use.  A program's handler kept at that place or below makes its
 * place the one in use again: the programs after it have put back what
 * they read through DOS, which is that handler.  Any other goes behind the
 * next entry, or takes the place of the handler we stand in front of when
 * both lie in the same segment: the same program, setting another handler
 * of its own.  A vector of which one word alone is ours is being written,
 * and is left alone, as is a program's handler once every place is in
 * use: that program keeps the keyboard to itself.  Once unloaded, from
 * inside an EXEC whose child was TIXELR -u, nothing is touched.
 */
guard09:
        pushf
        cli
        pushw   %ds
        pushl   %eax
        pushw   %bx
        cmpb    $0, %cs:tsrflag
        je      guarded
        xorw    %ax, %ax
        movw    %ax, %ds
        movw    %cs, %bx
        movw    $int09, %ax
        subw    KEYVECTOR, %ax          /* the place of an entry of ours */
        cmpw    $FRONTS * 4, %ax
        ja      notours
        cmpw    %bx, KEYVECTOR + 2
        jne     guarded                 /* half written */
        movw    %ax, %cs:place09
        jmp     guarded
notours:
        cmpw    %bx, KEYVECTOR + 2
        je      guarded                 /* half written */
        movl    KEYVECTOR, %eax
        movw    %cs:place09, %bx
1:      testw   %bx, %bx
        jz      2f
        cmpl    %eax, %cs:old09(%bx)
        je      3f                      /* a handler we stood in front of: the programs after it are gone */
        subw    $4, %bx
        jmp     1b
2:      movw    %cs:place09, %bx
        shrl    $16, %eax
        testw   %bx, %bx
        jz      4f
        cmpw    %ax, %cs:old09 + 2(%bx)
        je      3f                      /* the same program's */
4:      cmpw    $FRONTS * 4, %bx
        jae     guarded                 /* no place left */
        addw    $4, %bx
3:      movw    %bx, %cs:place09
        movl    KEYVECTOR, %eax
        movl    %eax, %cs:old09(%bx)
        movw    $int09, %ax
        subw    %bx, %ax
        movw    %ax, KEYVECTOR
        movw    %cs, KEYVECTOR + 2
guarded:
        popw    %bx
        popl    %eax
        popw    %ds
        popf
        ret

/* The disk BIOS: DOS must not be called while it works for someone else. */
int1b:
        call    guard09
        incb    %cs:biosdisk
        chain   old1b                   /* nothing pushed: the caller's flags where the macro expects them */
        pushf
        decb    %cs:biosdisk
        popf
        lret    $2

int21:
        /*
         * The calls that end a program never come back, and the program
         * they end has no call left in progress: the count starts anew.
         * EXEC comes back when the program it ran has ended, however it
         * ended, also from inside a DOS call (Ctrl-C, or a critical error
         * answered with abort): that program counts its calls from 0, and
         * its parent's count is put back when EXEC comes back.
         */
        cmpb    $0x4C, %ah
        je      ending
        cmpb    $0x31, %ah
        je      ending
        testb   %ah, %ah
        je      ending
        cmpb    $0x4B, %ah
        je      exec
        cmpw    $0x3500 + KEYVECTOR / 4, %ax
        je      readkey
todos:
        incw    %cs:calls
        chain   old21                   /* nothing pushed: the caller's flags where the macro expects them */
        pushf
        decw    %cs:calls
called:
        call    guard09                 /* a vector the call set, INT 09h among them */
        pushw   $0
        call    trycapture
        popf
        lret    $2
/*
 * Function 35h for INT 09h while an entry of ours is in the vector: the
 * handler it hands on to, what the program that set it would read back
 * without us.
 */
readkey:
        pushw   %ds
        pushw   %ax
        xorw    %ax, %ax
        movw    %ax, %ds
        movw    %cs:place09, %bx
        movw    $int09, %ax
        subw    %bx, %ax
        cmpw    %ax, KEYVECTOR
        jne     1f
        movw    %cs, %ax
        cmpw    %ax, KEYVECTOR + 2
        jne     1f
        testw   %bx, %bx
        jz      1f                      /* int09 itself: DOS answers, as without us */
        lesw    %cs:old09(%bx), %bx
        popw    %ax
        popw    %ds
        iret
1:      popw    %ax
        popw    %ds
        jmp     todos
ending:
        movw    $0, %cs:calls
        ljmp    *%cs:old21
exec:
        pushw   %cs:calls
        movw    $0, %cs:calls
        chain   old21, 10               /* the caller's flags: one word further up, past the count pushed */
        popw    %cs:calls
        pushf
        jmp     called

int28:
        call    guard09
        pushf
        lcall   *%cs:old28
        pushw   $1
        call    trycapture
        iret

/*
 * The vertical retrace: only ever run when a program armed it and chains
 * to the handler it found, which may be ours, so that a program that
 * takes the keyboard and calls nobody still has us looking.
 */
int0a:
        call    guard09
        ljmp    *%cs:old0a

/*
 * During a capture: Ctrl-C and STOP are ignored, and a critical error
 * fails the call, keeping in critical its DOS error code: the critical
 * error's code in DI's low byte, 0 for a write-protected disk, from 13h on.
 */
CRITICALCODES = 0x13
int23:
        iret
int24:
        movw    %di, %ax
        addb    $CRITICALCODES, %al
        movb    %al, %cs:critical
        movb    $3, %al                 /* fail the call */
        iret

/*
 * Run the capture if one is wanted and DOS may be called, with at most
 * the DOS calls in progress given on the stack.  Called from a handler,
 * on the interrupted program's stack; keeps every register, but not the
 * flags, and comes back with interrupts off.
 */
trycapture:
        cli
        pushw   %bp
        movw    %sp, %bp
        pushw   %ds
        pushw   %bx
        pushw   %ax
        movw    4(%bp), %ax             /* the calls allowed */
        cmpb    $0, %cs:pending
        je      notnow
        cmpb    $0, %cs:busy
        jne     notnow
        cmpb    $0, %cs:biosdisk
        jne     notnow
        cmpw    %ax, %cs:calls
        ja      notnow
        ldsw    %cs:indos, %bx
        cmpb    %al, (%bx)
        ja      notnow
        cmpb    $0, -1(%bx)             /* the critical-error flag lies just below InDOS */
        jne     notnow
        movb    $1, %cs:busy
        movb    $0, %cs:pending
        popw    %ax
        popw    %bx
        popw    %ds
        popw    %bp

        movw    %ss, %cs:savess
        movl    %esp, %cs:saveesp
        pushw   %cs
        popw    %ss                     /* interrupts wait for one more instruction */
        movl    $residentstack, %esp
        pushal
        pushw   %ds
        pushw   %es
        pushw   %fs
        pushw   %gs
        pushw   %cs
        popw    %ds
        pushw   %cs
        popw    %es
        cld
        sti
        calll   capture
        cli
        popw    %gs
        popw    %fs
        popw    %es
        popw    %ds
        popal
        lssl    %cs:saveesp, %esp
        movb    $0, %cs:busy
        ret     $2
notnow:
        popw    %ax
        popw    %bx
        popw    %ds
        popw    %bp
        ret     $2

/*
 * Stay resident with paras paragraphs (in AX, as the compiled code hands
 * over its first argument) and exit code 0.  With interrupts off until DOS
 * has the call, no capture can start before the program has become the
 * resident part alone.
 */
gotsr:
        movw    %ax, %dx
        cli
        movb    $1, %cs:tsrflag
        movw    $0x3100, %ax
        int     $0x21

        .data
/*
 * Found by a later TIXELR in the block of a resident one: the name, the
 * layout's size, and right behind them the flag that is 1 once resident,
 * all compared together.
 */
tsrsig:
        .ascii  "TIXELR"
        .word   residentend
tsrflag:
        .byte   0
        .if     tsrflag + 1 - tsrsig > SIGMAX
        .error  "the signature is longer than findblock compares"
        .endif
        .balign 2
old09:  .long   0
taken09:                                /* right behind old09: the handler of the program at each place */
        .fill   FRONTS, 4, 0
old1b:  .long   0
old21:  .long   0
old28:  .long   0
old0a:  .long   0
indos:  .long   0
saveesp:
        .long   0
savess: .word   0
calls:  .word   0                       /* INT 21h calls of ours in progress */
place09:                                /* the place of the entry the vector held when guard09 last looked */
        .word   0
biosdisk:
        .byte   0
pending:
        .byte   0
busy:   .byte   0
critical:
        .byte   0

/*
 * With the picture the monitor shows (-v) or the dump (-d) only, past the
 * rest of the resident part: INT 18h, watched for the calls that turn the text layer
 * on (AH 0Ch) and off (0Dh) and that move its start (0Eh, DX its byte in
 * the text memory), since nothing reads these back; then the BIOS runs as
 * called, its interrupt frame untouched.
 */
        .section .text.int18, "ax"
int18:
        call    guard09
        cmpb    $BIOSTEXTSTART, %ah
        jne     notstart
        movw    %dx, %cs:textstart
notstart:
        cmpb    $BIOSTEXTON, %ah
        jb      tobios
        cmpb    $BIOSTEXTOFF, %ah
        ja      tobios
        setne   %cs:textshown           /* on at 0Ch, off at 0Dh, the two calls side by side: */
.if BIOSTEXTOFF != BIOSTEXTON + 1
        .error "the text layer's on and off calls are no longer side by side"
.endif
tobios:
        ljmp    *%cs:old18

        .section .data.int18, "aw"
        .balign 2
old18:  .long   0
/* The text layer as the hook keeps it, a textlayer (dump/dump.h), which the dump takes whole. */
textlayer:
textstart:
        .word   0
textshown:
        .byte   1

        .section .note.GNU-stack, "", @progbits
