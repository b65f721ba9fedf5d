/*
 * PAINT.COM file [levels [-8]]: load a plane image into the four graphics
 * plane windows.
 *
 * The image holds 32,768 bytes for each of A800h, B000h, B800h and E000h,
 * in this order.  Every plane is read back once all four are written, so a
 * window that does not keep its bytes, or shares them with another, fails
 * here (exit code 2) and not later as a wrong capture.  A file that cannot
 * be read whole gives exit code 1.
 *
 * With a level file, 48 levels as in a palette file, the PC-98 first shows
 * what the planes hold and nothing else: 16-colour mode, 640 x 400 colour
 * graphics on, text off, the levels in the analog palette.  With -8 after
 * it, the controller goes back to 8-colour mode once the planes are
 * painted, and E000h must then no longer be a plane (exit code 2).
 */
#include "platform/dos/args.h"
#include "tests/dos/int21test.h"
#include "tests/dos/pc98test.h"

constexpr uint16_t PLANEWIN = 32768, PIECE = 512;

static const uint16_t planeseg[4] = {PLANE0SEG, PLANE1SEG, PLANE2SEG, PLANE3SEG};
static uint8_t image[PLANEWIN];
static uint8_t back[PIECE];
static uint8_t levels[48];

/* Show the graphics planes alone, in 16 colours of the levels file: 0, or -1 without 48 levels in it. */
static int16_t showplanes(const char *file)
{
    int32_t fd = dosopen(file, 0);

    if (fd < 0 || dosread((int16_t)fd, levels, 48) != 48)
        return -1;
    (void)dosclose((int16_t)fd);
    outbyte(MODEPORT, MODE16);              /* 16-colour mode: E000h becomes the fourth plane */
    videobios(BIOSGRAPHLINES, 0, LINESALL); /* 640 x 400, colour */
    videobios(BIOSGRAPHON);
    videobios(BIOSTEXTOFF);
    for (uint8_t k = 0; k < 16; k++) {
        outbyte(PALINDEX, k);
        outbyte(PALGREEN, levels[3 * k + 1]);
        outbyte(PALRED, levels[3 * k]);
        outbyte(PALBLUE, levels[3 * k + 2]);
    }
    return 0;
}

/* Plane p of the file, read again, into image: 0, or -1 when it is not there whole. */
static int16_t load(int32_t fd, int16_t p)
{
    uint8_t extra;

    if (dosseek((int16_t)fd, (int32_t)p * PLANEWIN, 0) < 0 ||
        dosread((int16_t)fd, image, PLANEWIN) != PLANEWIN)
        return -1;
    if (p == 3 && dosread((int16_t)fd, &extra, 1) != 0)
        return -1; /* longer than four windows: not a plane image */
    return 0;
}

extern "C" int16_t dosmain(void)
{
    static char *argv[ARGVMAX], words[WORDSMAX];
    int32_t fd;
    int16_t argc = cmdwords(argv, words);

    if (argc < 2)
        return fail("usage: PAINT file [levels [-8]]\r\n", 1);
    if (argc >= 3 && showplanes(argv[2]) < 0)
        return fail("paint: no 48 levels in the level file\r\n", 1);
    fd = dosopen(argv[1], 0);
    if (fd < 0)
        return fail("paint: cannot open the image\r\n", 1);
    for (int16_t p = 0; p < 4; p++) {
        if (load(fd, p) < 0)
            return fail("paint: not a plane image of 131072 bytes\r\n", 1);
        farput(planeseg[p], 0, image, PLANEWIN);
    }
    for (int16_t p = 0; p < 4; p++) {
        if (load(fd, p) < 0)
            return fail("paint: the image cannot be read again\r\n", 1);
        for (uint16_t ofs = 0; ofs < PLANEWIN; ofs += PIECE) {
            farget(planeseg[p], ofs, back, PIECE);
            for (int16_t i = 0; i < PIECE; i++)
                if (back[i] != image[ofs + i])
                    return fail("paint: a plane window does not keep what was written\r\n", 2);
        }
    }
    (void)dosclose((int16_t)fd);
    if (argc >= 4) {
        outbyte(MODEPORT, MODE8);
        farget(PLANE3SEG, 0, back, PIECE);
        for (int16_t i = 0; i < PIECE; i++)
            if (back[i] != 0xFF)
                return fail("paint: E000h is still a plane in 8-colour mode\r\n", 2);
    }
    return 0;
}
