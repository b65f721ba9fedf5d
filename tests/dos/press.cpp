/*
 * PRESS.COM: a program in the foreground while TIXELR.COM is resident, for
 * its tests.
 *
 *   PRESS mode count word mark [flags]
 *
 * runs up to count passes of the mode, until the word at offset word in
 * TIXELR's block (the block of the program that holds INT 21h) changes,
 * and then 100 passes more, or to the count:
 *
 *   l  a busy loop, no DOS call           h  the same, with INT 09h hooked
 *   d  DOS calls 2Ch, 19h and 0Bh            by this program, which chains
 *   c  a key read (DOS function 08h)      k  INT 09h raised by this program
 *   i  INT 28h raised by this program     e  a busy loop after a DOS call
 *   f  a busy loop while INT 0Ah, hooked     that failed with error 6; the
 *      by this program, shows the other      error function 59h gives after
 *      graphics page at every vertical       the passes is said
 *      retrace, as a double-buffered game
 *      does; the page shown before is
 *      shown again after
 *
 * A mark that is a number is the offset of TIXELR's flag for a wanted
 * capture, which is set first, for a DOS whose keyboard has no COPY key;
 * any other mark names the file \mark.STP, there while the passes run,
 * for COPY to be pressed.  Each pass holds known values in EAX..EDI, EBP,
 * FS, GS and the top of ESP, and they, DS, ES and IF are checked after it; after the passes the DTA, the
 * PSP and the INT 23h and 24h vectors must be as before.  Exit code 0 when
 * all were kept, 2 after a line naming the first difference, 4 when the
 * word changed before the passes began, 3 when it never changed (after
 * TIXELR's six bytes at flags, its count of DOS calls and the flags after
 * it, and DOS's critical-error and InDOS flags, when flags is given); 1 for
 * usage.
 *
 *   PRESS m            the paragraphs of memory that TIXELR owns
 *   PRESS v            the vectors TIXELR takes over (09h, 1Bh, 21h,
 *                      28h, 18h, 0Ah), DOS's upper memory link and every memory
 *                      block, upper memory included: segment owner size
 *   PRESS u 0|1        take the upper memory blocks out of DOS's chain
 *                      of memory blocks, or link them in
 *   PRESS t flag n     n times: mark a capture as wanted (flag: the
 *                      offset of TIXELR's flag) and raise INT 28h, which
 *                      takes it; then say how long all took, in
 *                      hundredths of a second of DOS's clock
 *   PRESS s            hook INT 28h and stay resident, a later program
 *   PRESS x old calls  run PRESS X old, a child that ends from inside a DOS
 *                      call, as Ctrl-C or a critical error ends a program
 *                      (old: where TIXELR keeps the INT 21h handler it
 *                      chains to), then say how many DOS calls TIXELR
 *                      counts in progress (the word at calls)
 */
#include "platform/dos/args.h"
#include "tests/dos/int21test.h"
#include "tests/dos/pc98test.h"

/* What pass() leaves behind (pass.S). */
extern "C" {
struct seen {
    uint32_t r[8]; /* EAX, EBX, ECX, EDX, ESI, EDI, EBP, ESP */
    uint16_t s[4]; /* DS, ES, FS, GS */
    uint16_t flags;
} __attribute__((packed)) seen;
extern uint32_t passesleft, chained09;
extern uint16_t fsat, start;
void pass(uint16_t mode, uint32_t count, uint16_t word);
void hook09(), flip0a();
[[noreturn]] void stay28();
[[noreturn]] void endinside(uint16_t ofs, uint16_t seg);
}

static const char *const regname[8] = {"EAX", "EBX", "ECX", "EDX", "ESI", "EDI", "EBP", "ESP"};
static const char *const segname[4] = {"DS", "ES", "FS", "GS"};

static void say(const char *s)
{
    uint16_t n = 0;

    while (s[n])
        n++;
    (void)doswrite(1, s, n);
}

static void number(uint32_t v, int16_t base, int16_t digits)
{
    char d[12], *p = d + sizeof d;

    *--p = 0;
    do {
        *--p = "0123456789ABCDEF"[v % (uint32_t)base];
        v /= (uint32_t)base;
    } while (--digits > 0 || v);
    say(p);
}

static uint32_t decimal(const char *s)
{
    uint32_t v = 0;

    while (*s >= '0' && *s <= '9')
        v = v * 10 + (uint32_t)(*s++ - '0');
    return v;
}

static int16_t differs(uint32_t n, const char *what, uint32_t want, uint32_t got)
{
    say("pass ");
    number(n, 10, 1);
    say(": ");
    say(what);
    say(" ");
    number(want, 16, 8);
    say(" became ");
    number(got, 16, 8);
    say("\r\n");
    return 2;
}

/* What the passes left against what they gave the registers: 0, or 2 after the first difference. */
static int16_t check(uint32_t n, bool dos, uint16_t word)
{
    const uint16_t segs[4] = {ourseg(), ourseg(), fsat, 0x4321};
    const uint32_t want[8] = {0x11111111, 0x22222222, 0x33333333,         0x44444444,
                              0x55555555, 0x66666666, 0x77770000u | word, 0xA55A0000};
    /* The segment registers first: a difference there is found with AX holding one. */
    static const int8_t order[8] = {7, 1, 4, 5, 6, 2, 3, 0};

    for (int16_t i = 0; i < 4; i++)
        if (seen.s[i] != segs[i])
            return differs(n, segname[i], segs[i], seen.s[i]);
    if (!(seen.flags & 0x200))
        return differs(n, "IF", 1, 0);
    for (int16_t k = 0; k < 8; k++) {
        int16_t i = order[k];
        uint32_t w = want[i], got = seen.r[i];
        /* DOS answers in AX, CX and DX; ESP's low half is the stack pointer. */
        if ((dos && (i == 0 || i == 2 || i == 3)) || i == 7) {
            w &= 0xFFFF0000u;
            got &= 0xFFFF0000u;
        }
        if (got != w)
            return differs(n, regname[i], w, got);
    }
    return 0;
}

/*
 * Each memory block in chain order, upper memory included (linked for the
 * walk, then as it was), to seen(segment, owner, size); the paragraphs of
 * all blocks the program at seg owns, as MEM counts them.
 */
static uint16_t owned(uint16_t seg, void (*seen)(uint16_t, uint16_t, uint16_t))
{
    const int32_t linked = dosumblinked();
    uint16_t total = 0;

    if (linked == 0)
        dosumblink(1);
    for (uint16_t m = dosfirstmcb();;) {
        uint8_t mcb[5];
        farget(m, 0, mcb, 5);
        uint16_t owner = (uint16_t)(mcb[1] | mcb[2] << 8), size = (uint16_t)(mcb[3] | mcb[4] << 8);
        if (seen)
            seen(m, owner, size);
        if (owner == seg)
            total = (uint16_t)(total + size);
        if (mcb[0] != 'M')
            break;
        m = (uint16_t)(m + 1 + size);
    }
    if (linked == 0)
        dosumblink(0);
    return total;
}

static void block(uint16_t seg, uint16_t owner, uint16_t size)
{
    number(seg, 16, 4);
    say(" ");
    number(owner, 16, 4);
    say(" ");
    number(size, 16, 4);
    say("\r\n");
}

/* DOS's time of day in hundredths of a second since midnight (function 2Ch). */
static uint32_t hundredths()
{
    uint16_t cx, dx;

    asm volatile("movb $0x2C, %%ah\n\tint $0x21" : "=c"(cx), "=d"(dx) : : "eax");
    return (((uint32_t)(cx >> 8) * 60 + (cx & 0xFF)) * 60 + (dx >> 8)) * 100 + (dx & 0xFF);
}

/* count times: mark a capture as wanted at flag and let INT 28h run it; say how long all took, in hundredths.
 */
static int16_t timecapture(uint16_t flag, uint32_t count, uint16_t tsr)
{
    const uint8_t wanted = 1;
    const uint32_t begun = hundredths();

    while (count-- > 0) {
        farput(tsr, flag, &wanted, 1);
        asm volatile("int $0x28" : : : "memory");
    }
    number(hundredths() - begun, 10, 1);
    say("\r\n");
    return 0;
}

/* The vectors TIXELR takes over, the upper memory link and every memory block: before and after. */
static int16_t machine()
{
    static const uint8_t hooked[6] = {0x09, 0x1B, 0x21, 0x28, 0x18, 0x0A};

    for (uint8_t v : hooked) {
        number(vector(v), 16, 8);
        say(" ");
    }
    say("link ");
    number((uint32_t)dosumblinked(), 16, 1);
    say("\r\n");
    (void)owned(0, block);
    return 0;
}

/* Run PRESS X old as a child, then the count TIXELR keeps at calls. */
static int16_t abortchild(const char *old, uint16_t calls, uint16_t tsr)
{
    static uint8_t tail[16] = {0, ' ', 'X', ' '}, fcb[16];
    execblock block = {0,        (uint16_t)(uintptr_t)tail, ourseg(), (uint16_t)(uintptr_t)fcb,
                       ourseg(), (uint16_t)(uintptr_t)fcb,  ourseg()};
    uint16_t n = 4, count;

    while (*old && n < 14)
        tail[n++] = (uint8_t)*old++;
    tail[n] = '\r';
    tail[0] = (uint8_t)(n - 1);
    if (dosresize(ourseg(), (uint16_t)(uintptr_t)memparas) < 0 || dosexec("\\PRESS.COM", &block) < 0)
        return 1;
    farget(tsr, calls, &count, 2);
    say("calls in progress after the child: ");
    number(count, 10, 1);
    say("\r\n");
    return 0;
}

/* \NAME.STP, for the name of a mark. */
static const char *marker(const char *name)
{
    static char path[16] = "\\";
    int16_t n = 1;

    while (*name && n < 9)
        path[n++] = *name++;
    __builtin_memcpy(path + n, ".STP", 5);
    return path;
}

static int16_t passes(uint8_t mode, uint32_t count, uint16_t word, const char *mark, uint16_t flags,
                      uint16_t tsr)
{
    const uint32_t dta = dosgetdta(), v23 = vector(0x23), v24 = vector(0x24), v09 = vector(0x09);
    const uint8_t wanted = 1;
    const bool error = mode == 'e', flip = mode == 'f';
    const uint8_t shown = inbyte(SHOWNPAGE);
    retracewas retrace = {};
    uint16_t before, after, exterr[11];
    int16_t bad;

    if (error || flip)
        mode = 'l';

    farget(tsr, word, &before, 2);
    if (*mark >= '0' && *mark <= '9') {
        farput(tsr, (uint16_t)decimal(mark), &wanted, 1);
    } else {
        int32_t fd = doscreate(marker(mark));
        if (fd >= 0)
            (void)dosclose((int16_t)fd);
    }
    if (mode == 'h') {
        chained09 = v09;
        setvector(0x09, (uint32_t)ourseg() << 16 | (uint16_t)(uintptr_t)hook09);
    }
    if (flip)
        retrace = retraceon(flip0a);
    fsat = tsr;
    if (error)
        (void)dosclose((int16_t)0xFFFF); /* the last call failed: "invalid handle", 6 */
    pass(mode, count, word);
    if (flip) {
        retraceoff(retrace);
        outbyte(SHOWNPAGE, shown);
    }
    if (error)
        dosgeterror(exterr);
    if (mode == 'h')
        setvector(0x09, v09);
    if (*mark < '0' || *mark > '9')
        (void)dosdelete(marker(mark));
    bad = check(count - passesleft + 1, mode == 'd' || mode == 'c', word);
    if (bad)
        return bad;
    farget(tsr, word, &after, 2);
    if (start != before) {
        /* Then the passes never had a capture in them: nothing was checked. */
        say("captured before the passes began\r\n");
        return 4;
    }
    if (after == before) {
        say("no capture in ");
        number(count, 10, 1);
        say(" passes");
        if (flags) {
            /* What held it back: the count of calls, the disk BIOS, pending, busy; InDOS and the error flag.
             */
            uint8_t f[6], dos[2];
            uint32_t at = dosindos();
            farget(tsr, flags, f, 6);
            farget((uint16_t)(at >> 16), (uint16_t)(at - 1), dos, 2);
            say(";");
            for (uint8_t b : f) {
                say(" ");
                number(b, 16, 2);
            }
            say(";");
            for (uint8_t b : dos) {
                say(" ");
                number(b, 16, 2);
            }
        }
        say("\r\n");
        return 3;
    }
    if (dosgetdta() != dta)
        return differs(count, "DTA", dta, dosgetdta());
    if (dosgetpsp() != ourseg())
        return differs(count, "PSP", ourseg(), dosgetpsp());
    if (vector(0x23) != v23 || vector(0x24) != v24)
        return differs(count, "INT 23h/24h", v23 ^ v24, vector(0x23) ^ vector(0x24));
    say("captured; registers, IF, DTA, PSP and INT 23h/24h kept");
    if (error) {
        say("; extended error 6 became ");
        number(exterr[0], 10, 1);
    }
    say("\r\n");
    return 0;
}

extern "C" int16_t dosmain()
{
    static char *argv[ARGVMAX], words[WORDSMAX];
    int16_t argc = cmdwords(argv, words);
    const uint16_t tsr = (uint16_t)(vector(0x21) >> 16);
    const uint8_t mode = argc > 1 ? (uint8_t)argv[1][0] : 0;

    switch (mode) {
    case 'm':
        number(owned(tsr, 0), 10, 1);
        say("\r\n");
        return 0;
    case 'v':
        return machine();
    case 't':
        return argc < 4 ? 1 : timecapture((uint16_t)decimal(argv[2]), decimal(argv[3]), tsr);
    case 'u':
        if (argc < 3)
            return 1;
        dosumblink(argv[2][0] == '1');
        return 0;
    case 's':
        stay28();
    case 'X':
        if (argc < 3)
            return 1;
        endinside((uint16_t)decimal(argv[2]), tsr);
    case 'x':
        return argc < 4 ? 1 : abortchild(argv[2], (uint16_t)decimal(argv[3]), tsr);
    case 'l':
    case 'e':
    case 'h':
    case 'd':
    case 'c':
    case 'k':
    case 'i':
    case 'f':
        if (argc < 5)
            return 1;
        return passes(mode, decimal(argv[2]), (uint16_t)decimal(argv[3]), argv[4],
                      argc > 5 ? (uint16_t)decimal(argv[5]) : 0, tsr);
    default:
        return 1;
    }
}
