#include "bitmap/bitmap.h"

#include "capture/capture.h"
#include "io/io.h"
#include "io/platform.h"

namespace tixel
{

static_assert(HDRSIZE == 118, "14 + 40 + 16 * 4");
static_assert(HDRSIZE + SCREENH * PLANELINE * 4 == 128118, "the length of a whole-screen file");

/* Little-endian fields, least significant byte first. */
static constexpr void put16(uint8_t *p, uint16_t v)
{
    p[0] = (uint8_t)v;
    p[1] = (uint8_t)(v >> 8);
}

static constexpr void put32(uint8_t *p, uint32_t v)
{
    put16(p, (uint16_t)v);
    put16(p + 2, (uint16_t)(v >> 16));
}

/* clang-format off */
constexpr colourtable builtin = {{
    0x00, 0x00, 0x00, 0, 0xFF, 0x00, 0x00, 0, 0x00, 0x00, 0xFF, 0, 0xFF, 0x00, 0xFF, 0,
    0x00, 0xFF, 0x00, 0, 0xFF, 0xFF, 0x00, 0, 0x00, 0xFF, 0xFF, 0, 0xFF, 0xFF, 0xFF, 0,
    0x00, 0x00, 0x00, 0, 0xFF, 0x00, 0x00, 0, 0x00, 0x00, 0xFF, 0, 0xFF, 0x00, 0xFF, 0,
    0x00, 0xFF, 0x00, 0, 0xFF, 0xFF, 0x00, 0, 0x00, 0xFF, 0xFF, 0, 0xFF, 0xFF, 0xFF, 0,
}};
/* clang-format on */

/*
 * The fields as a whole-screen capture has them; every field not set here
 * is 0: the reserved words, the high halves of biWidth and biHeight, no
 * compression, no image size or resolution, all colours used.
 */
static constexpr header wholeheader()
{
    header h{{}, builtin};
    array<uint8_t, COLOURTABLE> &f = h.fields;

    f[0] = 'B';
    f[1] = 'M';
    put32(&f[BFSIZE], HDRSIZE + SCREENH * PLANELINE * 4);
    put32(&f[10], HDRSIZE); /* bfOffBits: the rows follow the colour table */
    put32(&f[14], INFOHDR); /* biSize */
    put16(&f[BIWIDTH], SCREENW);
    put16(&f[BIHEIGHT], SCREENH); /* positive: the rows go bottom up */
    put16(&f[26], 1);             /* biPlanes */
    put16(&f[28], 4);             /* biBitCount */
    return h;
}
constexpr header bmpheader = wholeheader();

int16_t bmphder(int16_t fd, const rect &r, header &h)
{
    /* A rectangle is at most 640 by 400: the high halves stay 0. */
    put16(&h.fields[BIWIDTH], (uint16_t)r.width);
    put16(&h.fields[BIHEIGHT], (uint16_t)r.lines);
    return rawwrite(fd, &h, HDRSIZE);
}

exitcode writebmp(const char *name, const rect &r, header &h)
{
    uint8_t size[4];
    int16_t fd = openname(name, ".bmp", dcreate);
    int32_t len;

    if (fd < 0)
        return exitcode::failure;
    if (bmphder(fd, r, h) < 0) {
        report("bmphder");
        return exitcode::failure;
    }
    if (tixel(fd, r) < 0) {
        report("tixel");
        return exitcode::failure;
    }
    /*
     * The header went out saying a whole screen; measure what reached the
     * disk and patch it in.  A failure here, the close included, can lose
     * the file, so it is a failure of the run.
     */
    len = dseek(fd, 0, seekfrom::end);
    if (len < 0 || dseek(fd, BFSIZE, seekfrom::start) < 0)
        goto fail;
    put32(size, (uint32_t)len);
    if (rawwrite(fd, size, 4) < 0 || dclose(fd) < 0)
        goto fail;
    return exitcode::success;
fail:
    report("writebmp");
    return exitcode::failure;
}

} // namespace tixel
