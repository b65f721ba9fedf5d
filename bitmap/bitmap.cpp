#include "bitmap.h"

#include "capture.h"
#include "error.h"
#include "platform.h"

static_assert(HDRSIZE == 118, "14 + 40 + 16 * 4");
static_assert(HDRSIZE + SCREENH * PLANELINE * 4 == 128118, "the length of a whole-screen file");

/* clang-format off */
/* Little-endian bytes of a 32-bit field. */
#define LE32(v) (uint8_t)((v) & 0xFF), (uint8_t)((v) >> 8 & 0xFF), (uint8_t)((v) >> 16 & 0xFF), (uint8_t)((v) >> 24)

/* The fields in the order the file lays them out, several to a line where they belong together. */
uint8_t bmpheader[HDRSIZE] = {
    'B', 'M',                              /* bfType */
    LE32(HDRSIZE + SCREENH * PLANELINE * 4), /* bfSize: a whole screen until patched on disk */
    0, 0, 0, 0,                            /* bfReserved1, bfReserved2 */
    LE32(HDRSIZE),                         /* bfOffBits */
    LE32(INFOHDR),                         /* biSize */
    LE32(SCREENW),                         /* biWidth */
    LE32(SCREENH),                         /* biHeight: positive, so the rows go bottom up */
    1, 0,                                  /* biPlanes */
    4, 0,                                  /* biBitCount */
    LE32(0),                               /* biCompression: BI_RGB */
    LE32(0),                               /* biSizeImage */
    LE32(0), LE32(0),                      /* biXPelsPerMeter, biYPelsPerMeter */
    LE32(0), LE32(0),                      /* biClrUsed, biClrImportant */
    /*
     * Blue, green, red, reserved.  With these bit 0 of a pixel turns blue
     * on, bit 1 red and bit 2 green; entries 8 to 15 repeat 0 to 7, so the
     * fourth plane shows only through a palette.
     */
    0x00, 0x00, 0x00, 0, 0xFF, 0x00, 0x00, 0, 0x00, 0x00, 0xFF, 0, 0xFF, 0x00, 0xFF, 0,
    0x00, 0xFF, 0x00, 0, 0xFF, 0xFF, 0x00, 0, 0x00, 0xFF, 0xFF, 0, 0xFF, 0xFF, 0xFF, 0,
    0x00, 0x00, 0x00, 0, 0xFF, 0x00, 0x00, 0, 0x00, 0x00, 0xFF, 0, 0xFF, 0x00, 0xFF, 0,
    0x00, 0xFF, 0x00, 0, 0xFF, 0xFF, 0x00, 0, 0x00, 0xFF, 0xFF, 0, 0xFF, 0xFF, 0xFF, 0,
};
/* clang-format on */

int16_t bmphder(int16_t fd)
{
    return rawwrite(fd, bmpheader, HDRSIZE);
}

int16_t writebmp(const char *name)
{
    uint8_t size[4];
    int16_t fd = openname(name, ".bmp", dcreate);
    int32_t len;

    if (fd < 0)
        return 3;
    if (bmphder(fd) < 0) {
        report("bmphder");
        return 3;
    }
    if (tixel(fd) < 0) {
        report("tixel");
        return 3;
    }
    /*
     * The header went out saying a whole screen; measure what reached the
     * disk and patch it in.  A failure here, the close included, can lose
     * the file, so it is a failure of the run.
     */
    len = dseek(fd, 0, FROMEND);
    if (len < 0 || dseek(fd, BFSIZE, FROMSTART) < 0)
        goto fail;
    for (int16_t i = 0; i < 4; i++)
        size[i] = (uint8_t)(len >> 8 * i);
    if (rawwrite(fd, size, 4) < 0 || dclose(fd) < 0)
        goto fail;
    return 0;
fail:
    report("writebmp");
    return 3;
}
