#include "bitmap/bitmap.h"

#include "bitmap/screen256.h"
#include "capture/capture.h"
#include "io/io.h"
#include "io/services.h"

namespace tixel
{

static_assert(HDRSIZE == 118, "14 + 40 + 16 * 4");
static_assert(HDRSIZE + SCREENH * PLANELINE * 4 == 128118, "the length of a whole-screen file");

/* clang-format off */
constexpr colourtable builtin = {{
    0x00, 0x00, 0x00, 0, 0xFF, 0x00, 0x00, 0, 0x00, 0x00, 0xFF, 0, 0xFF, 0x00, 0xFF, 0,
    0x00, 0xFF, 0x00, 0, 0xFF, 0xFF, 0x00, 0, 0x00, 0xFF, 0xFF, 0, 0xFF, 0xFF, 0xFF, 0,
    0x00, 0x00, 0x00, 0, 0xFF, 0x00, 0x00, 0, 0x00, 0x00, 0xFF, 0, 0xFF, 0x00, 0xFF, 0,
    0x00, 0xFF, 0x00, 0, 0xFF, 0xFF, 0x00, 0, 0x00, 0xFF, 0xFF, 0, 0xFF, 0xFF, 0xFF, 0,
}};
/* clang-format on */

static constexpr uint32_t field32(const bmpfields &f, int16_t at)
{
    return f[at] | (uint32_t)f[at + 1] << 8 | (uint32_t)f[at + 2] << 16 | (uint32_t)f[at + 3] << 24;
}
static_assert(field32(bmpinfo(4, COLOURS, SCREENW, SCREENH), BFSIZE) == 128118,
              "rows as the capture packs them");
static_assert(field32(bmpinfo(8, 256, SCREENW, SCREENH), BFSIZE) == 257078, "a byte a pixel, 256 colours");

/* A whole screen: the write puts in the rectangle's size. */
constexpr header bmpheader = {bmpinfo(4, COLOURS, SCREENW, SCREENH), builtin};

int16_t bmphder(int16_t fd, const rect &r, header &h)
{
    /* A rectangle is at most 640 by 400: the high halves stay 0. */
    put16(&h.fields[BIWIDTH], (uint16_t)r.width);
    put16(&h.fields[BIHEIGHT], (uint16_t)r.lines);
    return rawwrite(fd, &h, HDRSIZE);
}

/* A line of the 256-colour picture, which is written a line at a time. */
static uint8_t line[SCREENW];

exitcode writebmp(const char *name, const rect &region, header &h)
{
    uint8_t size[4];
    int16_t fd = openname(name, bmpext(name), dcreate);
    int32_t len;

    if (fd < 0)
        return exitcode::failure;
    /*
     * A 256-colour screen is no planes: a byte a pixel, 400 lines or 480,
     * the colours of its own registers, headers and rows written by its
     * capture alone.  The planes have 400.
     */
    const int16_t lines = screen256();
    const rect r = region.within(lines ? lines : SCREENH);
    if (lines) {
        if (picture256(fd, r, line, lines) < 0)
            goto capturefail;
    } else {
        /* A pipe cannot be gone back in to patch the length: it goes out right at once. */
        if (streamed(fd))
            put32(&h.fields[BFSIZE], HDRSIZE + (uint32_t)r.lines * (uint32_t)(r.linebytes() * 4));
        if (bmphder(fd, r, h) < 0) {
            report("bmphder");
            return exitcode::failure;
        }
        if (tixel(fd, r) < 0)
            goto capturefail;
    }
    /*
     * Elsewhere the header went out saying a whole screen; measure what
     * reached the disk and patch it in.  A failure here, the close
     * included, can lose the file, so it is a failure of the run.
     */
    if (!streamed(fd)) {
        len = dseek(fd, 0, seekfrom::end);
        if (len < 0 || dseek(fd, BFSIZE, seekfrom::start) < 0)
            goto fail;
        put32(size, (uint32_t)len);
        if (rawwrite(fd, size, 4) < 0)
            goto fail;
    }
    if (dclose(fd) < 0)
        goto fail;
    return exitcode::success;
capturefail:
    report("tixel");
    return exitcode::failure;
fail:
    report("writebmp");
    return exitcode::failure;
}

} // namespace tixel
