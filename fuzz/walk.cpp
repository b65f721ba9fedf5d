/*
 * The walk of the argument words, region options and all.  Every input is
 * a command line (words cut at zero bytes).  The choices the walk hands
 * back are checked against a plain model of the command line, and the
 * rectangle against the invariants the capture relies on.  The usage text
 * must come out once for every option with an unknown letter, and nothing
 * else may come out or be touched.
 */
#include "driver/driver.h"
#include "fuzz.h"
#include "model.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    std::vector<std::string> w = words(data, size);
    walked m = walk(w);

    fake::reset();
    fake::words line(w);
    const choices c = tixel::walk(line.argc(), line.argv());

    check(c.bmparg == m.bmp && c.palarg == m.pal && c.resident == (m.res != 0));
    check(fake::files.empty() && fake::writes.empty() && fake::err.empty());
    std::string out;
    for (int i = 0; i < m.unknown; i++)
        out += usagetext;
    check(fake::out == out);

    /* The invariants the capture relies on, once the rectangle is cut to the planes' lines. */
    check(c.region.y1 >= 0 && c.region.lines >= 1 && c.region.y1 + c.region.lines <= tixel::TALLESTH);
    const rect r = c.region.within(screenheight);
    const long linebytes = r.linebytes();
    check(r.x1 % 8 == 0 && r.x1 >= 0 && r.x1 <= screenwidth - 8);
    check(r.y1 >= 0 && r.y1 < screenheight);
    check(linebytes >= 1 && linebytes <= planeline && r.lines >= 1 && r.lines <= screenheight);
    check(r.x1 / 8 + linebytes <= planeline);
    check(r.vramofs() == r.x1 / 8 + planeline * (r.y1 + r.lines - 1));
    check(r.width >= 1 && r.x1 + r.width <= screenwidth && linebytes == (r.width + 7) / 8);

    /* And exactly the rectangle of the model. */
    check(r.x1 == m.r.x1 && r.y1 == m.r.y1 && r.width == m.r.x2 + 1 - m.r.x1 &&
          r.lines == m.r.y2 + 1 - m.r.y1);
    return 0;
}
