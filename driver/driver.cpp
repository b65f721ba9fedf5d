#include "driver/driver.h"

#include "bitmap/bitmap.h"
#include "capture/capture.h"
#include "io/hardware.h"
#include "io/io.h"
#include "io/services.h"
#include "palette/palette.h"
#include "shown/shown.h"

namespace tixel
{

const char usageline[] = "Usage:tixel [-s<x1>,<y1>,<x2>,<y2>] [-p[<rgb_file>]|-_] <bmp_file>";

void usage()
{
    putline(1, usageline);
}

choices walk(int16_t argc, char **argv)
{
    return walkwords(argc, argv, [](choices &c, const char *w) {
        if (w[1] == 'S' || w[1] == 's')
            c.region = setregion(c.region, w + 2);
        else
            usage(); /* the prefix alone, too */
        return true;
    });
}

/*
 * What comes before the output file is touched: an output name, and the
 * palette, settled first so that a bad one costs nothing.  The colours
 * go into h: success, or the exit code after the report.
 */
static exitcode prepare(const choices &c, char **argv, header &h)
{
    exitcode status;

    if (c.bmparg == 0) {
        usage();
        return exitcode::noname;
    }
    if (c.resident) {
        if (memoryready() < 0)
            return exitcode::failure;
        status = residentpalette(h.colours);
        if (status != exitcode::success)
            return status;
    }
    if (c.palarg) {
        status = readrgb(c.palarg > 0 ? argv[c.palarg] + 2 : argv[c.bmparg], h.colours);
        if (status != exitcode::success)
            return status;
    }
    return screenready() < 0 ? exitcode::failure : exitcode::success;
}

/* Flattened: the walk goes inline, so that the DOS program, which has no other use for it, saves a call. */
[[gnu::flatten]] exitcode tixelmain(int16_t argc, char **argv)
{
    const choices c = walk(argc, argv);
    header h = bmpheader;
    exitcode status = prepare(c, argv, h);

    if (status != exitcode::success)
        return status;
    return writebmp(argv[c.bmparg], c.region, h);
}

exitcode shownmain(int16_t argc, char **argv)
{
    const choices c = walk(argc, argv);
    header h = bmpheader;
    exitcode status = prepare(c, argv, h);

    if (status != exitcode::success)
        return status;
    if (textready() < 0)
        return exitcode::failure;
    monitor m = biosmonitor();
    m.fourth = fourthplane();
    return writeshown(argv[c.bmparg], m, showncolours(h));
}

} // namespace tixel
