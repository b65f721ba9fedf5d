/*
 * PAINT.COM file: load a plane image into the four graphics plane windows.
 *
 * The image holds 32,768 bytes for each of A800h, B000h, B800h and E000h,
 * in this order.  Every plane is read back once all four are written, so a
 * window that does not keep its bytes, or shares them with another, fails
 * here (exit code 2) and not later as a wrong capture.  A file that cannot
 * be read whole gives exit code 1.
 */
#include "platform/dos/args.h"
#include "tests/dos/int21test.h"

constexpr uint16_t PLANEWIN = 32768, PIECE = 512;

static const uint16_t planeseg[4] = {0xA800, 0xB000, 0xB800, 0xE000};
static uint8_t image[PLANEWIN];
static uint8_t back[PIECE];

static int16_t fail(const char *text, int16_t code)
{
    uint16_t n = 0;

    while (text[n])
        n++;
    (void)doswrite(2, text, n);
    return code;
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

    if (cmdwords(argv, words) < 2)
        return fail("usage: PAINT file\r\n", 1);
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
    return 0;
}
