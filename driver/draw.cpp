/*
 * Dumps drawn into pictures: each dump named becomes the bitmap TIXELR
 * would have written at its COPY, plain, with -m or with -v, beside it
 * under the same name with the extension BMP.  The screen's hardware is
 * the platform's, served from the dump (dumpready).
 */
#include "driver/driver.h"

#include "bitmap/bitmap.h"
#include "dump/dump.h"
#include "io/hardware.h"
#include "io/io.h"
#include "io/services.h"
#include "palette/palette.h"
#include "shown/shown.h"

namespace tixel
{

/*
 * The picture's name: the dump's with its extension made ext's (in small
 * letters where the dump's is), or with it added where it has none;
 * false where it would not fit.  The palette of a bare -p is named so too.
 */
static bool renamed(const char *dump, const char *ext, char *out)
{
    size_t n = 0, dot = 0;

    for (; dump[n]; n++) {
        if (dump[n] == '.')
            dot = n;
        else if (dump[n] == '/' || dump[n] == '\\' || dump[n] == ':')
            dot = 0;
    }
    const bool small = dot ? dump[dot + 1] >= 'a' && dump[dot + 1] <= 'z' : true;
    if (!dot)
        dot = n;
    if (dot + 5 > NAMEBUF - 8)
        return false;
    for (size_t i = 0; i < dot; i++)
        out[i] = dump[i];
    for (size_t i = 0; i < 5; i++)
        out[dot + i] = (char)(small && ext[i] >= 'A' && ext[i] <= 'Z' ? ext[i] + 32 : ext[i]);
    return true;
}

/* The colours the dump's palette registers held, as TIXELR's -m reads them at a capture. */
static void registercolours(const dumpinfo &info, colourtable &colours)
{
    if (!(info.flags & DUMPFOURTH)) {
        /* The 8-colour mode's palette is the digital one: the built-in colours, twice over. */
        for (int16_t i = 0; i < COLOURS * 4; i++)
            colours[i] = bmpheader.colours[i % (8 * 4)];
        return;
    }
    /* Where the index register did not read back, the colours stay as the other options left them. */
    if (info.regs[0] >= COLOURS)
        return;
    for (int16_t e = 0; e < COLOURS; e++)
        for (int16_t c = 0; c < 3; c++)
            colours[4 * e + c] = intensity[info.regs[1 + 3 * e + c] & 15];
}

/* One dump into its picture: success, or failure after the report. */
static exitcode drawone(const char *dump, const choices &c, char **argv, bool shown)
{
    static char out[NAMEBUF], pal[NAMEBUF];
    header h = bmpheader;
    dumpinfo info;

    if (!renamed(dump, ".BMP", out) || !renamed(dump, ".RGB", pal)) {
        report(dump, "File name too long");
        return exitcode::failure;
    }
    /* A picture already there is the user's: never drawn over. */
    const int16_t there = dopen(out);
    if (there >= 0) {
        (void)dclose(there);
        report(out, "there already: the dump is not drawn over it");
        return exitcode::failure;
    }
    if (c.palarg && readrgb(c.palarg > 0 ? argv[c.palarg] + 2 : pal, h.colours) != exitcode::success)
        return exitcode::failure;
    if (c.resident && residentpalette(h.colours) != exitcode::success)
        return exitcode::failure;
    if (dumpready(dump, info) < 0)
        return exitcode::failure;
    /* TIXELR reads the registers of a screen of planes alone: a 256-colour screen has its own colours. */
    if (c.machine && !(info.flags & DUMP256))
        registercolours(info, h.colours);
    exitcode drawn;
    if (!shown) {
        drawn = writebmp(out, anyscreen, h);
    } else {
        monitor m = biosmonitor();
        m.text = info.flags & DUMPTEXTON;
        m.fourth = fourthplane();
        m.start = info.start;
        drawn = writeshown(out, m, showncolours(h));
    }
    if (TELLDRAWN && drawn == exitcode::success) {
        dputs(1, dump);
        dputs(1, ": ");
        putline(1, out);
    }
    return drawn;
}

exitcode drawmain(int16_t argc, char **argv, bool shown)
{
    exitcode status = exitcode::success;
    bool any = false;
    const choices c = walkwords(argc, argv, [](choices &c, const char *w) {
        if (w[1] == 'M' || w[1] == 'm')
            choosepalette(c, 0, w);
        return true;
    });

    if (c.resident && memoryready() < 0)
        return exitcode::failure;
    for (int16_t i = 1; i < argc; i++) {
        if (isoption((uint8_t)argv[i][0]))
            continue;
        any = true;
        const char *dump = dfirst(argv[i]);
        if (!dump) {
            report(argv[i]);
            status = exitcode::failure;
        }
        for (; dump; dump = dnext())
            if (drawone(dump, c, argv, shown) != exitcode::success)
                status = exitcode::failure;
    }
    if (!any) {
        putline(1, drawusage);
        return exitcode::noname;
    }
    return status;
}

} // namespace tixel
