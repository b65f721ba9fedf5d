/*
 * CAPCOST.COM: what a capture costs, in frames of the emulated PC-98's
 * vertical retrace, for bench/capture.js.  Not a test: nothing here
 * passes or fails on a time.
 *
 *   CAPCOST c               the frames that 10,000,000 instructions take:
 *                           the frame rate, at the cycles the emulator is
 *                           set to
 *   CAPCOST f n NAME [SIZE] the floor: n times, the four planes read and NAME
 *                           written as a whole-screen picture is, 118 bytes
 *                           and then 128,000, in as few DOS calls as a
 *                           32,000-byte buffer allows (one plane a write),
 *                           or in writes of SIZE bytes, which divides 32,000
 *   CAPCOST x n PROG WORDS  n times: run PROG with the words as its tail,
 *                           as from the DOS prompt, loading included
 *   CAPCOST t n FLAG        n times: mark TIXELR's capture wanted (FLAG:
 *                           the offset of its flag in its block) and raise
 *                           INT 28h, which takes it
 *
 * Each says the frames that passed; exit code 1 for usage, 2 when a DOS
 * call failed.
 */
#include "platform/dos/args.h"
#include "platform/dos/decimal.h"
#include "tests/dos/int21test.h"
#include "tests/dos/pc98test.h"

extern "C" {
extern volatile uint32_t frames;
void retrace();
}

/* A plane of the whole screen; the bitmap's header is as long as TIXEL.COM's. */
constexpr uint16_t PLANEBYTES = 32000, HEADER = 118;
static uint8_t buf[PLANEBYTES];

static void say(const char *s)
{
    uint16_t n = 0;

    while (s[n])
        n++;
    (void)doswrite(1, s, n);
}

static uint32_t number(const char *s)
{
    uint32_t v = 0;

    while (*s >= '0' && *s <= '9')
        v = v * 10 + (uint32_t)(*s++ - '0');
    return v;
}

/*
 * The instructions of the clock's calibration, a loop of two: at fixed
 * cycles the emulator runs as many a millisecond as it is set to.
 */
constexpr uint32_t CALIBRATION = 10000000;

/* The floor's picture, once. */
static int16_t floor(const char *name, uint16_t chunk)
{
    static const uint16_t planes[4] = {0xA800, 0xB000, 0xB800, 0xE000};
    int32_t fd = doscreate(name);

    if (fd < 0)
        return -1;
    __builtin_memset(buf, 0, HEADER);
    if (doswrite((int16_t)fd, buf, HEADER) != HEADER)
        return -1;
    for (uint16_t seg : planes) {
        uint16_t from = 0, count = PLANEBYTES / 4;
        uint8_t *to = buf;
        asm volatile("pushw %%ds\n\t"
                     "movw %w3, %%ds\n\t"
                     "rep movsl\n\t"
                     "popw %%ds"
                     : "+S"(from), "+D"(to), "+c"(count)
                     : "r"(seg)
                     : "memory");
        for (uint16_t at = 0; at < PLANEBYTES; at = (uint16_t)(at + chunk))
            if (doswrite((int16_t)fd, buf + at, chunk) != chunk)
                return -1;
    }
    return dosclose((int16_t)fd) < 0 ? -1 : 0;
}

/* PROG run with the words as its tail; -1 when DOS could not run it. */
static int16_t run(const char *prog, char **words)
{
    static uint8_t tail[128], fcb1[16], fcb2[16];
    execblock block = {0,        (uint16_t)(uintptr_t)tail, ourseg(), (uint16_t)(uintptr_t)fcb1,
                       ourseg(), (uint16_t)(uintptr_t)fcb2, ourseg()};
    uint8_t n = 0;

    for (; *words; words++) {
        tail[1 + n++] = ' ';
        for (const char *s = *words; *s && n < 125; s++)
            tail[1 + n++] = (uint8_t)*s;
    }
    tail[0] = n;
    tail[1 + n] = '\r';
    return dosexec(prog, &block) < 0 ? -1 : 0;
}

extern "C" int16_t dosmain()
{
    static char *argv[ARGVMAX], words[WORDSMAX];
    const int16_t argc = cmdwords(argv, words);
    const uint8_t mode = argc > 1 ? (uint8_t)argv[1][0] : 0;
    const uint32_t n = argc > 2 ? number(argv[2]) : 0;
    uint32_t old21;
    int16_t failed = 0;
    /* The floor's writes: a whole plane each, or chunk bytes, which must divide it. */
    const uint16_t chunk = mode == 'f' && argc > 4 ? (uint16_t)number(argv[4]) : PLANEBYTES;
    char line[12];

    if (mode == 0 || (mode != 'c' && argc < 4))
        return 1;
    /* DOS gave us all of memory; a program to run needs some of it. */
    if (mode == 'x' && dosresize(ourseg(), (uint16_t)(uintptr_t)memparas) < 0)
        return 2;
    old21 = vector(0x21); /* TIXELR's block holds INT 21h */
    const retracewas was = retraceon(retrace);
    if (mode == 'c') {
        const uint32_t begun = frames;
        asm volatile("movl %0, %%ecx\n"
                     "1:\n\t"
                     "decl %%ecx\n\t"
                     "jnz 1b"
                     :
                     : "i"(CALIBRATION / 2)
                     : "ecx");
        frames -= begun;
    } else {
        const uint32_t begun = frames;
        for (uint32_t k = 0; k < n && !failed; k++) {
            if (mode == 'f') {
                failed = floor(argv[3], chunk);
            } else if (mode == 'x') {
                failed = run(argv[3], argv + 4);
            } else if (mode == 't') {
                const uint8_t wanted = 1;
                farput((uint16_t)(old21 >> 16), (uint16_t)number(argv[3]), &wanted, 1);
                asm volatile("int $0x28" : : : "memory");
            } else {
                failed = 1;
            }
        }
        frames -= begun;
    }
    retraceoff(was);
    if (failed)
        return failed < 0 ? 2 : 1;
    *decimal(line, (uint16_t)frames) = 0;
    say(line);
    say("\r\n");
    return 0;
}
