/*
 * The walk of the argument words, region options and all.  Every input is
 * a command line (words cut at zero bytes).  The run is stopped before
 * the capture (no file can be created), so the geometry the walk left is
 * still there to check: against its invariants, and against a plain
 * model of the rectangle the region options describe.  The usage text
 * must come out once for every option with an unknown letter, and once
 * more when no file is named.
 */
#include <string.h>

#include "capture.h"
#include "driver.h"
#include "fuzz.h"
#include "model.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const uint8_t *start = pristine();
    std::vector<std::string> w = words(data, size);
    walked m = walk(w);
    const rect &r = m.r;

    fake::reset();
    fake::createfail = 2; /* the capture must not run: it counts the lines down */
    int status = fake::run(w);

    check(bmparg == m.bmp && palarg == m.pal && resident == m.res);
    check(status == (m.bmp ? 3 : 1));
    check(fake::files.empty() && fake::writes.empty());

    std::string out;
    for (int i = 0; i < m.unknown + !m.bmp; i++)
        out += usagetext;
    if (m.bmp && m.res)
        out += "Regident palette not found\n";
    check(fake::out == out);

    /* The invariants the capture relies on. */
    long width = (long)le(bmpheader + BIWIDTH, 4), height = (long)le(bmpheader + BIHEIGHT, 4);
    check(x1 % 8 == 0 && x1 >= 0 && x1 <= SCREENW - 8);
    check(y1 >= 0 && y1 < SCREENH);
    check(linebytes >= 1 && linebytes <= PLANELINE && lines >= 1 && lines <= SCREENH);
    check(x1 / 8 + linebytes <= PLANELINE);
    check(vramofs == x1 / 8 + PLANELINE * (y1 + lines - 1));
    check(width >= 1 && x1 + width <= SCREENW && linebytes == (width + 7) / 8);
    check(height == lines);

    /* And exactly the rectangle of the model. */
    check(x1 == r.x1 && y1 == r.y1 && width == r.x2 + 1 - r.x1 && lines == r.y2 + 1 - r.y1);

    /* Nothing else in the header moves: no palette was read. */
    check(memcmp(bmpheader, start, BIWIDTH) == 0);
    check(memcmp(bmpheader + BIWIDTH + 4, start + BIWIDTH + 4, BIHEIGHT - BIWIDTH - 4) == 0);
    check(memcmp(bmpheader + BIHEIGHT + 4, start + BIHEIGHT + 4, HDRSIZE - BIHEIGHT - 4) == 0);
    return 0;
}
