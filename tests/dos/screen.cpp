/*
 * SCREEN.COM text settings [dump]: put a text screen over the graphics
 * and set the monitor up, for the tests of the picture it shows.
 *
 * text holds 4,000 bytes of code words for A000h:0000h, then 4,000 bytes
 * for the attributes at A200h:0000h; or the whole text memory, 8,192 bytes
 * of code words and 8,160 of attributes (the memory switches after them are
 * left alone).  settings is a word of letters, each an INT 18h call or a
 * port write, done in order:
 *
 *   t T  text layer on, off            g G  graphics on, off
 *   2 5  20 or 25 text lines            s    simple graphics (with the lines)
 *   4    40 columns (with the lines)
 *   u l f  200 lines, upper or lower half, or 400 lines
 *   p P  page 1 or 0 on display         q Q  page 1 or 0 for the CPU
 *   8    8-colour mode                  -    nothing
 *   oXXXX  the text layer's start (AH 0Eh) with DX XXXXh
 *   aXXXX...  several display areas (AH 0Fh) with DX the first XXXXh and
 *          BX:CX a block of the words that follow, 4 hex digits each
 *
 * The cursor is hidden and the text layer's start set to 0 first.  With dump, the whole of the first megabyte
 * is written to that file, the planes of the page on display in their
 * windows, as an emulator's debugger would dump a machine showing them.
 * Exit code 0, or 1 after a line on standard error.
 */
#include "platform/dos/args.h"
#include "tests/dos/int21test.h"
#include "tests/dos/pc98test.h"

constexpr uint16_t TEXTBYTES = 4000, CODEMEMORY = 8192, ATTRMEMORY = 8160;

static uint8_t text[CODEMEMORY + ATTRMEMORY];
static uint16_t block[16];

/* INT 18h function ah with DX and BX:CX at block. */
static void videoblock(uint8_t ah, uint16_t dx)
{
    uint16_t ax = (uint16_t)(ah << 8), bx = ourseg(), cx = (uint16_t)(uintptr_t)block;

    asm volatile("int $0x18" : "+a"(ax), "+b"(bx), "+c"(cx), "+d"(dx) : : "memory");
}

/* The hex digits (0-9, A-F) after s, as words of 4 into block; s left at the last digit. */
static void hexwords(const char *&s)
{
    uint16_t n = 0;

    for (; (s[1] >= '0' && s[1] <= '9') || (s[1] >= 'A' && s[1] <= 'F'); s++) {
        uint16_t &w = block[n / 4 % 16];
        w = (uint16_t)(w << 4 | (s[1] <= '9' ? s[1] - '0' : s[1] - 'A' + 10));
        n++;
    }
}

/* n bytes from seg:0 to the file: n of them written, or not. */
static bool farwrite(int16_t fd, uint16_t seg, uint16_t ofs, uint16_t n)
{
    uint16_t ax = 0x4000;
    bool carry;

    asm volatile("pushw %%ds\n\t"
                 "movw %w4, %%ds\n\t"
                 "int $0x21\n\t"
                 "popw %%ds"
                 : "+a"(ax), "=@ccc"(carry)
                 : "b"(fd), "c"(n), "r"(seg), "d"(ofs)
                 : "memory");
    return !carry && ax == n;
}

static int16_t dump(const char *name)
{
    int32_t fd = doscreate(name);
    const uint8_t cpu = inbyte(CPUPAGE);

    if (fd < 0)
        return fail("screen: cannot create the dump\r\n");
    outbyte(CPUPAGE, inbyte(SHOWNPAGE));
    for (uint32_t seg = 0; seg < 0x10000; seg += 0x800)
        if (!farwrite((int16_t)fd, (uint16_t)seg, 0, 0x8000)) {
            outbyte(CPUPAGE, cpu);
            return fail("screen: the dump could not be written\r\n");
        }
    outbyte(CPUPAGE, cpu);
    return dosclose((int16_t)fd) < 0 ? fail("screen: the dump could not be closed\r\n") : 0;
}

extern "C" int16_t dosmain()
{
    static char *argv[ARGVMAX], words[WORDSMAX];
    int16_t argc = cmdwords(argv, words);
    uint8_t mode = 0;
    int32_t fd, n;
    uint16_t codes = TEXTBYTES;

    if (argc < 3)
        return fail("usage: SCREEN text settings [dump]\r\n");
    fd = dosopen(argv[1], 0);
    n = fd < 0 ? -1 : dosread((int16_t)fd, text, sizeof text);
    if (n == sizeof text)
        codes = CODEMEMORY;
    else if (n != 2 * TEXTBYTES)
        return fail("screen: no 8000 bytes in the text file, nor the whole text memory\r\n");
    (void)dosclose((int16_t)fd);
    videobios(BIOSCURSOROFF);
    videoblock(BIOSTEXTSTART,
               0); /* the text layer from the start of its memory, which a new mode does not set */
    for (const char *s = argv[2]; *s; s++)
        if (*s == '2')
            mode |= LINES20;
        else if (*s == 's')
            mode |= SIMPLEGRAPHICS;
        else if (*s == '4')
            mode |= COLS40;
        else if (*s == 'o' || *s == 'a')
            hexwords(s);
    videobios(BIOSTEXTMODE, mode);
    farput(CODESEG, 0, text, codes);
    farput(ATTRSEG, 0, text + codes, (uint16_t)(n - codes));
    for (const char *s = argv[2]; *s; s++) {
        switch (*s) {
        case 'o':
        case 'a': {
            const uint8_t ah = *s == 'o' ? BIOSTEXTSTART : BIOSTEXTAREAS;
            hexwords(s); /* each word takes 4 digits: nothing of the one before stays */
            const uint16_t dx = block[0];
            for (uint16_t k = 0; k + 1 < 16; k++)
                block[k] = block[k + 1];
            videoblock(ah, dx);
            break;
        }
        case 't':
            videobios(BIOSTEXTON);
            break;
        case 'T':
            videobios(BIOSTEXTOFF);
            break;
        case 'g':
            videobios(BIOSGRAPHON);
            break;
        case 'G':
            videobios(BIOSGRAPHOFF);
            break;
        case 'u':
            videobios(BIOSGRAPHLINES, 0, LINESUPPER);
            break;
        case 'l':
            videobios(BIOSGRAPHLINES, 0, LINESLOWER);
            break;
        case 'f':
            videobios(BIOSGRAPHLINES, 0, LINESALL);
            break;
        case 'p':
        case 'P':
            outbyte(SHOWNPAGE, *s == 'p');
            break;
        case 'q':
        case 'Q':
            outbyte(CPUPAGE, *s == 'q');
            break;
        case '8':
            outbyte(MODEPORT, MODE8);
            break;
        }
    }
    return argc > 3 ? dump(argv[3]) : 0;
}
