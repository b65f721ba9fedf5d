/*
 * The command line and the order of a run.
 */
#ifndef DRIVER_DRIVER_H
#define DRIVER_DRIVER_H

#include <stdint.h>

#include "capture/capture.h"
#include "io/io.h"
#include "io/services.h"

namespace tixel
{

/* What the walk of the argument words chose. */
struct choices {
    int16_t bmparg; /* the word naming the output file; 0: none */
    int16_t palarg; /* i: palette file named by the rest of word i; -i: by the output name; 0: none */
    bool resident;  /* colours from the resident palette driver */
    bool machine;   /* TIXELR's -m: colours read from the palette registers at each capture */
    rect region;    /* what the region options left, every line of any screen without one */
};

/*
 * Record word i, w, a palette option (-p with or without a file name, -_,
 * or TIXELR's -m), in c: the first palette option wins, and a later one
 * of any kind changes nothing.
 */
constexpr void choosepalette(choices &c, int16_t i, const char *w)
{
    if (c.palarg != 0 || c.resident || c.machine)
        return;
    if (w[1] == '_')
        c.resident = true;
    else if (w[1] == 'M' || w[1] == 'm')
        c.machine = true;
    else
        c.palarg = w[2] ? i : (int16_t)-i;
}

/*
 * Walk the words once, left to right (word 0 is never looked at): the
 * usage text for every option it does not know, and what the others chose.
 */
choices walk(int16_t argc, char **argv);

/* Walk the words, then capture: the exit code. */
exitcode tixelmain(int16_t argc, char **argv);

/*
 * The same walk, then the whole screen as the monitor shows it, text layer
 * and line mode included, as an 8-bit bitmap: the exit code.  A region
 * option changes nothing.
 */
exitcode shownmain(int16_t argc, char **argv);

/*
 * An option begins with a hyphen, the katakana prolonged sound mark of JIS
 * X 0201, or a slash where the platform does not take it to begin a path.
 */
constexpr bool isoption(uint8_t c)
{
    return c == '-' || c == 0xB0 || (c == '/' && SLASHOPT);
}

/*
 * Draw the dumps the words name, each into its picture beside it (driver/draw.cpp), the one the
 * monitor shows where shown, a word's wildcards expanded where the platform leaves them to the program
 * (dfirst): 0, 1 with drawusage, the usage line of the program that draws (its main's), when none is
 * named, 3 when any failed.
 */
exitcode drawmain(int16_t argc, char **argv, bool shown);
extern const char drawusage[];

/* The usage text, and usage(), which prints it and a newline on standard output. */

extern const char usageline[];
void usage();

/*
 * The rectangle of the region option's text, "x1,y1,x2,y2" with fields
 * left off from the right, forced into the tallest screen, 640 by 480
 * (the capture cuts it to its own); the edges the text leaves off are
 * those of previous.
 */
rect setregion(const rect &previous, const char *text);

/*
 * The walk both programs share: the first word that is no option (or the
 * "-" of standard output, where a file name can be that) names the output, the palette options (-p, -_)
 * follow choosepalette's rule, and every other option goes to other(c, w), which says whether the walk goes
 * on.
 */
template <typename Other>
inline choices walkwords(int16_t argc, char **argv, Other other)
{
    choices c = {0, 0, false, false, anyscreen};

    for (int16_t i = 1; i < argc; i++) {
        const char *w = argv[i];

        if (!isoption((uint8_t)w[0]) || isstdout(w)) {
            if (c.bmparg == 0)
                c.bmparg = i;
        } else if (w[1] == 'P' || w[1] == 'p' || w[1] == '_') {
            choosepalette(c, i, w);
        } else if (!other(c, w)) {
            break;
        }
    }
    return c;
}

} // namespace tixel

#endif
