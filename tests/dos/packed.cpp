/*
 * PACKED.COM: the 256-colour mode of the PC-9821, for the tests.
 *
 *   PACKED b|p vram palette page   enter the mode through INT 18h (b) or
 *                                  ports alone (p), fill its 16 banks from
 *                                  vram (524,288 bytes, bank 0 first) and
 *                                  its 256 palette entries from palette
 *                                  (768 bytes: G, R, B levels of each),
 *                                  show page (0 or 1), graphics on, text
 *                                  off; then leave bank words and a
 *                                  palette index that no capture would set
 *   PACKED x|X                     leave the mode through INT 18h (x) or
 *                                  ports alone (X)
 *   PACKED o                       out 6Ah,01h, as a 16-colour capture does
 *   PACKED s file                  the state a capture must keep, to file:
 *                                  the bank words at E000h:0004h and 0006h,
 *                                  ports A8h, A4h and A6h, 9A0h's readback
 *                                  of indices 0Ah and 04h, E000h:0100h,
 *                                  0:054Dh, then the 256 palette entries
 *                                  (G, R, B), the index put back
 *
 * Exit code 0, or 1 after a line on standard error.
 */
#include "platform/dos/args.h"
#include "tests/dos/int21test.h"

constexpr uint16_t BANK = 32768;

static uint8_t buf[BANK];

/* INT 18h, the PC-98's video BIOS: function ah, with ch for the ones that take it. */
static void videobios(uint8_t ah, uint8_t ch)
{
    uint16_t ax = (uint16_t)(ah << 8), cx = (uint16_t)(ch << 8);

    asm volatile("int $0x18" : "+a"(ax), "+c"(cx) : : "ebx", "edx", "memory");
}

/* A word of the mode's registers at E000h:ofs, as one 16-bit transfer each way. */
static uint16_t regget(uint16_t ofs)
{
    uint16_t w;

    asm volatile("pushw %%es\n\t"
                 "movw %w1, %%es\n\t"
                 "movw %%es:(%2), %0\n\t"
                 "popw %%es"
                 : "=r"(w)
                 : "r"((uint16_t)0xE000), "b"(ofs)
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
                 : "r"(w), "r"((uint16_t)0xE000), "b"(ofs)
                 : "memory");
}

static int16_t fail(const char *text)
{
    uint16_t n = 0;

    while (text[n])
        n++;
    (void)doswrite(2, text, n);
    return 1;
}

static void modeports(uint8_t on)
{
    outbyte(0x6A, 0x07);
    outbyte(0x6A, (uint8_t)(0x20 | on));
    outbyte(0x6A, 0x06);
}

static int16_t enter(char how, const char *vram, const char *palette, char page)
{
    int32_t fd = dosopen(vram, 0);

    if (fd < 0)
        return fail("packed: cannot open the VRAM file\r\n");
    if (how == 'b')
        videobios(0x4D, 0x01);
    else
        modeports(1);
    for (uint16_t bank = 0; bank < 16; bank++) {
        if (dosread((int16_t)fd, buf, BANK) != BANK)
            return fail("packed: the VRAM file is short\r\n");
        regput(4, bank);
        farput(0xA800, 0, buf, BANK);
    }
    (void)dosclose((int16_t)fd);
    fd = dosopen(palette, 0);
    if (fd < 0 || dosread((int16_t)fd, buf, 768) != 768)
        return fail("packed: no 768 levels in the palette file\r\n");
    (void)dosclose((int16_t)fd);
    for (uint16_t i = 0; i < 256; i++) {
        outbyte(0xA8, (uint8_t)i);
        outbyte(0xAA, buf[3 * i]);
        outbyte(0xAC, buf[3 * i + 1]);
        outbyte(0xAE, buf[3 * i + 2]);
    }
    outbyte(0xA4, (uint8_t)(page == '1'));
    videobios(0x40, 0); /* graphics on */
    videobios(0x0D, 0); /* text off */
    regput(4, 0x1235);
    regput(6, 0x0047);
    outbyte(0xA8, 0x5A);
    return 0;
}

static int16_t state(const char *name)
{
    int32_t fd = doscreate(name);
    uint8_t *p = buf;

    if (fd < 0)
        return fail("packed: cannot create the state file\r\n");
    const uint16_t a = regget(4), b = regget(6);
    *p++ = (uint8_t)a;
    *p++ = (uint8_t)(a >> 8);
    *p++ = (uint8_t)b;
    *p++ = (uint8_t)(b >> 8);
    const uint8_t index = inbyte(0xA8);
    *p++ = index;
    *p++ = inbyte(0xA4);
    *p++ = inbyte(0xA6);
    outbyte(0x9A0, 0x0A);
    *p++ = inbyte(0x9A0);
    outbyte(0x9A0, 0x04);
    *p++ = inbyte(0x9A0);
    farget(0xE000, 0x100, p++, 1);
    farget(0, 0x54D, p++, 1);
    for (uint16_t i = 0; i < 256; i++) {
        outbyte(0xA8, (uint8_t)i);
        *p++ = inbyte(0xAA);
        *p++ = inbyte(0xAC);
        *p++ = inbyte(0xAE);
    }
    outbyte(0xA8, index);
    const uint16_t n = (uint16_t)(p - buf);
    if (doswrite((int16_t)fd, buf, n) != n || dosclose((int16_t)fd) < 0)
        return fail("packed: the state file could not be written\r\n");
    return 0;
}

extern "C" int16_t dosmain()
{
    static char *argv[ARGVMAX], words[WORDSMAX];
    const int16_t argc = cmdwords(argv, words);
    const char how = argc > 1 ? argv[1][0] : 0;

    if ((how == 'b' || how == 'p') && argc == 5)
        return enter(how, argv[2], argv[3], argv[4][0]);
    if (how == 'x' && argc == 2) {
        videobios(0x4D, 0x00);
        return 0;
    }
    if (how == 'X' && argc == 2) {
        modeports(0);
        return 0;
    }
    if (how == 'o' && argc == 2) {
        outbyte(0x6A, 0x01);
        return 0;
    }
    if (how == 's' && argc == 3)
        return state(argv[2]);
    return fail("usage: PACKED b|p vram palette page, PACKED x|X|o, PACKED s file\r\n");
}
