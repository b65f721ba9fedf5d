/*
 * TIXELD.COM: the dumps TIXELR -d wrote, each drawn into the picture
 * TIXELR would have written at its COPY.  The start-up code calls here
 * with the BSS cleared and the stack set.
 *
 *   TIXELD [-v] [-m] [-p[<rgb_file>]|-_] <dump_file>...
 *
 * -v the picture the monitor shows, as TIXELR -v; -m the colours of the
 * palette registers the dump holds, as TIXELR -m; -p and -_ as TIXEL.COM
 * has them.  An option it does not know prints the usage, and the words
 * go on, as TIXEL.COM's do.
 */
#include "driver/driver.h"
#include "platform/dos/args.h"

const char tixel::drawusage[] = "Usage:TIXELD [-v] [-m] [-p[<rgb_file>]|-_] <dump_file>...";

extern "C" int16_t dosmain()
{
    static char *argv[ARGVMAX], words[WORDSMAX];
    const int16_t argc = cmdwords(argv, words);
    bool shown = false;

    for (int16_t i = 1; i < argc; i++) {
        const char *w = argv[i];
        if (!tixel::isoption((uint8_t)w[0]))
            continue;
        if (w[1] == 'V' || w[1] == 'v')
            shown = true;
        else if (w[1] != 'M' && w[1] != 'm' && w[1] != 'P' && w[1] != 'p' && w[1] != '_')
            tixel::putline(1, tixel::drawusage);
    }
    return (int16_t)tixel::drawmain(argc, argv, shown);
}
