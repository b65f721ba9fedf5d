/*
 * TAKE.COM: a program in the foreground that takes the keyboard interrupt
 * for itself and never hands a key on, as many games do, for TIXELR's
 * tests.
 *
 *   TAKE mode mark
 *
 * takes INT 09h, makes the file \mark.STP, takes INT 09h again, as a game
 * that sets its handler once more, and holds it until ESC is let go; then
 * it puts back the vector it read first, removes the mark and says every
 * scan code it got, in hexadecimal, in the order they came.  Through DOS,
 * it says so first when DOS reads back another handler than its own.  The mode says
 * how it takes the vector and what it calls while it holds it:
 *
 *   d  through DOS (functions 35h and 25h), and nothing
 *   w  by writing the vector table, and DOS (function 19h) at every pass
 *   b  by writing the vector table, and the BIOS (INT 18h, function 01h,
 *      whether a key waits) at every pass
 *   r  by writing the vector table, and nothing; its retrace interrupt
 *      (INT 0Ah, set the same way, unmasked and armed by this program)
 *      chains to the handler it found
 *   n  as d, but before its mark it runs TAKE d mark1, which takes the
 *      keyboard from it and gives it back, and it takes it no second time
 *   s  through DOS, and stays resident with it at once, keeping every key
 *
 * Exit code 0, 1 for usage.
 */
#include "platform/dos/args.h"
#include "tests/dos/pc98test.h"

extern "C" {
void keys09(), frame0a();
extern uint32_t found0a;
extern volatile uint16_t keycount;
extern volatile uint8_t keysgot[];
}

/* ESC's scan code when it is let go; INT 18h's function that tells whether a key waits in the BIOS's buffer.
 */
constexpr uint8_t ESCUP = 0x80, KEYWAITING = 0x01;

static void say(const char *s)
{
    uint16_t n = 0;

    while (s[n])
        n++;
    (void)doswrite(1, s, n);
}

/* INT 09h to at, through DOS or by writing the vector table. */
static void take(bool dos, uint32_t at)
{
    if (dos)
        dossetvector(0x09, at);
    else
        setvector(0x09, at);
}

/* TAKE d mark1, run as a child. */
static void child(const char *mark)
{
    static uint8_t tail[16] = {0, ' ', 'd', ' '}, fcb[16];
    execblock block = {0,        (uint16_t)(uintptr_t)tail, ourseg(), (uint16_t)(uintptr_t)fcb,
                       ourseg(), (uint16_t)(uintptr_t)fcb,  ourseg()};
    uint16_t n = 4;

    while (*mark && n < 12)
        tail[n++] = (uint8_t)*mark++;
    tail[n++] = '1';
    tail[n] = '\r';
    tail[0] = (uint8_t)(n - 1);
    if (dosresize(ourseg(), (uint16_t)(uintptr_t)memparas) >= 0)
        (void)dosexec("\\TAKE.COM", &block);
}

extern "C" int16_t dosmain()
{
    static char *argv[ARGVMAX], words[WORDSMAX];
    static char mark[16] = "\\";
    const int16_t argc = cmdwords(argv, words);
    const uint8_t mode = argc == 3 ? (uint8_t)argv[1][0] : 0;
    const uint32_t ours = (uint32_t)ourseg() << 16 | (uint16_t)(uintptr_t)keys09;

    if (mode != 'd' && mode != 'w' && mode != 'b' && mode != 'r' && mode != 'n' && mode != 's')
        return fail("usage: TAKE d|w|b|r|n|s mark\r\n");
    int16_t n = 1;
    for (const char *s = argv[2]; *s && n < 9; s++)
        mark[n++] = *s;
    __builtin_memcpy(mark + n, ".STP", 5);

    const bool dos = mode == 'd' || mode == 'n' || mode == 's';
    const uint32_t was = dos ? dosgetvector(0x09) : vector(0x09);
    retracewas retrace = {};
    take(dos, ours);
    if (mode == 'r') {
        found0a = vector(RETRACEINT);
        retrace = retraceon(frame0a);
    }
    if (mode == 'n')
        child(argv[2]);
    if (mode == 's')
        dosstay((uint16_t)(uintptr_t)memparas);
    const int32_t fd = doscreate(mark);
    if (fd >= 0)
        (void)dosclose((int16_t)fd);
    if (mode != 'n')
        take(dos, ours);
    if (dos && dosgetvector(0x09) != ours)
        say("INT 09h reads back another handler\r\n");
    while (keycount == 0 || keysgot[keycount - 1] != ESCUP) {
        if (mode == 'w')
            (void)dosdrive();
        if (mode == 'b')
            videobios(KEYWAITING);
    }
    take(dos, was);
    if (mode == 'r')
        retraceoff(retrace);
    (void)dosdelete(mark);
    for (uint16_t i = 0; i < keycount; i++) {
        static const char digits[] = "0123456789ABCDEF";
        const char hex[4] = {digits[keysgot[i] >> 4], digits[keysgot[i] & 15], ' ', 0};
        say(hex);
    }
    say("\r\n");
    return 0;
}
