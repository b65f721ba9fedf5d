/*
 * PRESS.COM mode [offset]: a program in the foreground while TIXELR.COM is
 * resident, for its tests, on a DOS whose keyboard has no COPY key.
 *
 *   d offset  mark a capture as wanted (the byte at offset in the block of
 *             the program that holds INT 21h: TIXELR's pending flag), then
 *             200 passes of DOS calls 2Ch, 19h and 0Bh
 *   k offset  the same with 3 passes of INT 09h, raised by this program
 *             itself, and no DOS call
 *   i offset  the same with INT 28h, the DOS idle call
 *   m         the paragraphs of memory that the program holding INT 21h owns
 *   h         hook INT 28h and stay resident, a later program in the chain
 *   a old calls  run PRESS.COM as a child that ends from inside a DOS
 *             call, as Ctrl-C or a critical error ends a program (old:
 *             where TIXELR keeps the INT 21h handler it chains to), then
 *             say how many DOS calls TIXELR counts in progress (at calls)
 *   A old     that child
 *
 * Each pass holds known values in EAX..EBP, FS, GS and the top of ESP and
 * checks them, DS, ES and IF after it; after the passes the DTA, the PSP
 * and the INT 23h and 24h vectors must be as before.  Exit code 0 when all
 * were kept, 2 after a line naming the first difference, 1 for usage.
 */
#include "platform/dos/args.h"
#include "tests/dos/int21test.h"

/* What pass() leaves behind, and the values it gave them. */
extern "C" {
struct seen {
    uint32_t r[8]; /* EAX, EBX, ECX, EDX, ESI, EDI, EBP, ESP */
    uint16_t s[4]; /* DS, ES, FS, GS */
    uint16_t flags;
} __attribute__((packed)) seen;
void pass(uint16_t mode);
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

static int16_t differs(uint16_t n, const char *what, uint32_t want, uint32_t got)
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

/* The pass's registers against what it gave them: 0, or 2 after the first difference. */
static int16_t check(uint16_t n, bool dos)
{
    const uint16_t cs = ourseg(), segs[4] = {cs, cs, 0x1234, 0x4321};

    for (int16_t i = 0; i < 8; i++) {
        uint32_t want = 0x11111111u * (uint32_t)(i + 1), got = seen.r[i];
        /* DOS answers in AX, CX and DX; ESP's low half is the stack pointer. */
        if ((dos && (i == 0 || i == 2 || i == 3)) || i == 7) {
            want = i == 7 ? 0xA55A0000u : want & 0xFFFF0000u;
            got &= 0xFFFF0000u;
        }
        if (got != want)
            return differs(n, regname[i], want, got);
    }
    for (int16_t i = 0; i < 4; i++)
        if (seen.s[i] != segs[i])
            return differs(n, segname[i], segs[i], seen.s[i]);
    if (!(seen.flags & 0x200))
        return differs(n, "IF", 1, 0);
    return 0;
}

static uint32_t vector(uint8_t v)
{
    uint32_t at;

    farget(0, (uint16_t)(v * 4), &at, 4);
    return at;
}

/* The paragraphs of all blocks that the program at seg owns, as MEM counts them. */
static uint16_t owned(uint16_t seg)
{
    uint16_t total = 0;

    for (uint16_t m = dosfirstmcb();;) {
        uint8_t mcb[5];
        farget(m, 0, mcb, 5);
        uint16_t owner = (uint16_t)(mcb[1] | mcb[2] << 8), size = (uint16_t)(mcb[3] | mcb[4] << 8);
        if (owner == seg)
            total = (uint16_t)(total + size);
        if (mcb[0] != 'M')
            return total;
        m = (uint16_t)(m + 1 + size);
    }
}

extern "C" int16_t dosmain()
{
    static char *argv[ARGVMAX], words[WORDSMAX];
    int16_t argc = cmdwords(argv, words);
    uint16_t tsr = (uint16_t)(vector(0x21) >> 16), ofs = 0;
    uint8_t mode = argc > 1 ? (uint8_t)argv[1][0] : 0;

    if (mode == 'h')
        stay28();
    if (mode == 'm') {
        number(owned(tsr), 10, 1);
        say("\r\n");
        return 0;
    }
    if (argc < 3 || (mode != 'd' && mode != 'k' && mode != 'i' && mode != 'a' && mode != 'A'))
        return 1;
    for (const char *p = argv[2]; *p >= '0' && *p <= '9'; p++)
        ofs = (uint16_t)(ofs * 10 + (*p - '0'));
    if (mode == 'A')
        endinside(ofs, tsr);
    if (mode == 'a') {
        static uint8_t tail[16] = {0, ' ', 'A', ' '}, fcb[16];
        struct execblock block = {0,        (uint16_t)(uintptr_t)tail, ourseg(), (uint16_t)(uintptr_t)fcb,
                                  ourseg(), (uint16_t)(uintptr_t)fcb,  ourseg()};
        uint16_t n = 4, calls;
        for (const char *p = argv[2]; *p && n < 14; p++)
            tail[n++] = (uint8_t)*p;
        tail[n] = '\r';
        tail[0] = (uint8_t)(n - 1);
        if (argc < 4 || dosresize(ourseg(), (uint16_t)(uintptr_t)memparas) < 0 ||
            dosexec("\\PRESS.COM", &block) < 0)
            return 1;
        ofs = 0;
        for (const char *p = argv[3]; *p >= '0' && *p <= '9'; p++)
            ofs = (uint16_t)(ofs * 10 + (*p - '0'));
        farget(tsr, ofs, &calls, 2);
        say("calls in progress after the child: ");
        number(calls, 10, 1);
        say("\r\n");
        return 0;
    }
    uint32_t dta = dosgetdta(), v23 = vector(0x23), v24 = vector(0x24);
    uint16_t passes = mode == 'd' ? 200 : 3;
    const uint8_t wanted = 1;
    farput(tsr, ofs, &wanted, 1);
    for (uint16_t n = 1; n <= passes; n++) {
        pass(mode);
        if (check(n, mode == 'd'))
            return 2;
    }
    if (dosgetdta() != dta)
        return differs(passes, "DTA", dta, dosgetdta());
    if (dosgetpsp() != ourseg())
        return differs(passes, "PSP", ourseg(), dosgetpsp());
    if (vector(0x23) != v23 || vector(0x24) != v24)
        return differs(passes, "INT 23h/24h", v23 ^ v24, vector(0x23) ^ vector(0x24));
    say("registers, IF, DTA, PSP and INT 23h/24h kept\r\n");
    return 0;
}
