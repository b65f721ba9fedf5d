/*
 * MODE256.COM: the 256-colour mode of the PC-9821, for the tests.
 *
 *   MODE256 b|p|h vram palette page enter the mode through INT 18h (b),
 *                                   ports alone (p), or at 480 lines (h:
 *                                   INT 18h AH=30h, 31 kHz), fill its 16 banks from
 *                                   vram (524,288 bytes, bank 0 first) and
 *                                   its 256 palette entries from palette
 *                                   (768 bytes: G, R, B levels of each),
 *                                   show page (0 or 1), graphics on, text
 *                                   off; then leave bank words and a
 *                                   palette index that no capture would set
 *   MODE256 x|X|H                   leave the mode through INT 18h (x) or
 *                                   ports alone (X), or 480 lines for 400 at
 *                                   24 kHz (H), 256 colours kept
 *   MODE256 o                       out 6Ah,01h, as a 16-colour capture does
 *   MODE256 a page                  show page (0 or 1), for its frame
 *   MODE256 s file                  the state a capture must keep, to file:
 *                                   the bank words at E000h:0004h and 0006h,
 *                                   ports A8h, A4h and A6h, 9A0h's readback
 *                                   of indices 0Ah and 04h, E000h:0100h,
 *                                   0:054Dh, then the 256 palette entries
 *                                   (G, R, B), the index put back, then
 *                                   9A0h's readback of index 0Dh (480
 *                                   lines) and port 9A8h (31 kHz)
 *
 * Exit code 0, or 1 after a line on standard error.
 */
#include "io/pc98.h"
#include "platform/dos/args.h"
#include "tests/dos/int21test.h"
#include "tests/dos/pc98test.h"

constexpr uint16_t BANK = 32768;

static uint8_t buf[BANK];

/* A word of the mode's registers at E000h:ofs, as one 16-bit transfer each way. */
static uint16_t regget(uint16_t ofs)
{
    uint16_t w;

    asm volatile("pushw %%es\n\t"
                 "movw %w1, %%es\n\t"
                 "movw %%es:(%2), %0\n\t"
                 "popw %%es"
                 : "=r"(w)
                 : "r"((uint16_t)REGSEG), "b"(ofs)
                 : "memory");
    return w;
}

static void regput(uint16_t ofs, uint16_t w)
{
    asm volatile("pushw %%es\n\t"
                 "movw %w1, %%es\n\t"
                 "movw %0, %%es:(%2)\n\t"
                 "popw %%es"
                 :
                 : "r"(w), "r"((uint16_t)REGSEG), "b"(ofs)
                 : "memory");
}

static void modeports(uint8_t mode)
{
    outbyte(MODEPORT, MODEUNLOCK);
    outbyte(MODEPORT, mode);
    outbyte(MODEPORT, MODELOCK);
}

/* INT 18h AH=30h: the scan rate and lines, AL and BH as the BIOS takes them. */
static void scanmode(uint8_t al, uint8_t bh)
{
    uint16_t ax = (uint16_t)(0x3000 | al), bx = (uint16_t)(bh << 8);

    asm volatile("int %2" : "+a"(ax), "+b"(bx) : "i"(VIDEOBIOS) : "ecx", "edx", "memory");
}

static int16_t enter(char how, const char *vram, const char *palette, char page)
{
    int32_t fd = dosopen(vram, 0);

    if (fd < 0)
        return fail("mode256: cannot open the VRAM file\r\n");
    if (how == 'b')
        videobios(BIOS256, 0, 1);
    else if (how == 'h')
        scanmode(0x0C, 0x31); /* 640 x 480 at 31 kHz, always 256 colours */
    else
        modeports(MODE256);
    for (uint16_t bank = 0; bank < 16; bank++) {
        if (dosread((int16_t)fd, buf, BANK) != BANK)
            return fail("mode256: the VRAM file is short\r\n");
        regput(BANKA, bank);
        farput(PLANE0SEG, 0, buf, BANK);
    }
    (void)dosclose((int16_t)fd);
    fd = dosopen(palette, 0);
    if (fd < 0 || dosread((int16_t)fd, buf, 768) != 768)
        return fail("mode256: no 768 levels in the palette file\r\n");
    (void)dosclose((int16_t)fd);
    for (uint16_t i = 0; i < 256; i++) {
        outbyte(PALINDEX, (uint8_t)i);
        outbyte(PALGREEN, buf[3 * i]);
        outbyte(PALRED, buf[3 * i + 1]);
        outbyte(PALBLUE, buf[3 * i + 2]);
    }
    outbyte(SHOWNPAGE, (uint8_t)(page == '1'));
    videobios(BIOSGRAPHON);
    videobios(BIOSTEXTOFF);
    regput(BANKA, 0x1235);
    regput(BANKB, 0x0047);
    outbyte(PALINDEX, 0x5A);
    return 0;
}

static int16_t state(const char *name)
{
    int32_t fd = doscreate(name);
    uint8_t *p = buf;

    if (fd < 0)
        return fail("mode256: cannot create the state file\r\n");
    const uint16_t a = regget(BANKA), b = regget(BANKB);
    *p++ = (uint8_t)a;
    *p++ = (uint8_t)(a >> 8);
    *p++ = (uint8_t)b;
    *p++ = (uint8_t)(b >> 8);
    const uint8_t index = inbyte(PALINDEX);
    *p++ = index;
    *p++ = inbyte(SHOWNPAGE);
    *p++ = inbyte(CPUPAGE);
    outbyte(MODEREAD, READ256);
    *p++ = inbyte(MODEREAD);
    outbyte(MODEREAD, 0x04); /* 16 colours */
    *p++ = inbyte(MODEREAD);
    farget(REGSEG, REGTEST, p++, 1);
    farget(0, 0x54D, p++, 1); /* the BIOS's record of the mode */
    for (uint16_t i = 0; i < 256; i++) {
        outbyte(PALINDEX, (uint8_t)i);
        *p++ = inbyte(PALGREEN);
        *p++ = inbyte(PALRED);
        *p++ = inbyte(PALBLUE);
    }
    outbyte(PALINDEX, index);
    outbyte(MODEREAD, READ480);
    *p++ = inbyte(MODEREAD);
    *p++ = inbyte(SCANRATE);
    const uint16_t n = (uint16_t)(p - buf);
    if (doswrite((int16_t)fd, buf, n) != n || dosclose((int16_t)fd) < 0)
        return fail("mode256: the state file could not be written\r\n");
    return 0;
}

extern "C" int16_t dosmain()
{
    static char *argv[ARGVMAX], words[WORDSMAX];
    const int16_t argc = cmdwords(argv, words);
    const char how = argc > 1 ? argv[1][0] : 0;

    if ((how == 'b' || how == 'p' || how == 'h') && argc == 5)
        return enter(how, argv[2], argv[3], argv[4][0]);
    if (how == 'x' && argc == 2) {
        videobios(BIOS256, 0, 0);
        return 0;
    }
    if (how == 'X' && argc == 2) {
        modeports(MODE256OFF);
        return 0;
    }
    if (how == 'H' && argc == 2) {
        scanmode(0x08, 0x21); /* 640 x 400 at 24 kHz */
        return 0;
    }
    if (how == 'o' && argc == 2) {
        outbyte(MODEPORT, MODE16);
        return 0;
    }
    if (how == 's' && argc == 3)
        return state(argv[2]);
    if (how == 'a' && argc == 3) {
        outbyte(SHOWNPAGE, (uint8_t)(argv[2][0] == '1'));
        return 0;
    }
    return fail(
        "usage: MODE256 b|p|h vram palette page, MODE256 x|X|H|o, MODE256 a page, MODE256 s file\r\n");
}
