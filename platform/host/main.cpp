/*
 * tixel on Linux: the screen comes from an image the environment names, or
 * is the built-in test picture.  The words are taken as a Linux tool's
 * are: --help and --version answer wherever they stand, and the run reads
 * nothing; an option the program does not know ends it before anything is
 * read or written, with exit code 2; "-" names standard output.
 */
#include <string.h>
#include <unistd.h>

#include "driver/driver.h"
#include "io/platform.h"

static const char summary[] =
    "Capture the PC-98 graphics screen into a 4-bit BMP file (.bmp added when the name has no dot).\n"
    "Options begin with - (or the byte B0h) and carry their value in the same word; a word that\n"
    "begins otherwise, / included, is a file name.\n"
    "  -s<x1>,<y1>,<x2>,<y2>  only this rectangle, in pixels, edges included\n"
    "  -p<rgb_file>           colours from a palette file (.rgb added when the name has no dot)\n"
    "  -p                     colours from the palette file named like the output\n"
    "  -_                     colours from the resident palette driver in DOS's memory\n"
    "  --visible              the whole screen as the monitor shows it, text layer and line mode\n"
    "                         included, as an 8-bit BMP (needs TIXEL_FONT)\n"
    "  --draw                 draw the dumps named, TIXELR -d's, each into a bitmap beside it (.BMP\n"
    "                         for .DMP), with -p, -_, -m (the palette registers it holds) and --visible\n"
    "  --help, --version      this text; the version\n"
    "Environment:\n"
    "  TIXEL_VRAM   the screen: a plane image (131072 or 128000 bytes) or a 1 MiB memory image;\n"
    "               unset, the built-in test picture\n"
    "  TIXEL_ARENA  DOS's memory for -_: an image from its first memory block on, or a 1 MiB memory\n"
    "               image, in which the first block is searched for\n"
    "  TIXEL_MCB    the first memory block's segment in TIXEL_ARENA, in hexadecimal\n"
    "  TIXEL_FONT   for --visible: the glyphs of the text layer, a 288768-byte font file\n"
    "Output: the name - is standard output, a pipe say; never a terminal.\n"
    "Exit codes: 0 the bitmap was written; 1 no output file named; 2 an option it does not know;\n"
    "  3 the palette or a file failed.\n";

/* Whether w is an option of the walk's, the lone "-" of standard output apart: one it knows, or not. */
static bool unknownoption(const char *w, const char *known)
{
    return tixel::isoption((uint8_t)w[0]) && !tixel::isstdout(w) && (w[1] == 0 || !strchr(known, w[1]));
}

const char tixel::drawusage[] = "Usage:tixel --draw [--visible] [-m] [-p[<rgb_file>]|-_] <dump_file>...";

int main(int argc, char **argv)
{
    for (int i = 1; i < argc; i++) {
        if (strcmp(argv[i], "--help") == 0) {
            tixel::usage();
            tixel::dputs(1, summary);
            return (int)tixel::exitcode::success;
        }
        if (strcmp(argv[i], "--version") == 0) {
            tixel::dputs(1, "tixel " TIXEL_VERSION "\n");
            return (int)tixel::exitcode::success;
        }
    }
    /*
     * --visible, anywhere on the line, asks for what the monitor shows, and
     * --draw for dumps drawn into pictures; the walk sees the other words.
     */
    bool shown = false, draw = false;
    int kept = 1;
    for (int i = 1; i < argc; i++) {
        if (strcmp(argv[i], "--visible") == 0)
            shown = true;
        else if (strcmp(argv[i], "--draw") == 0)
            draw = true;
        else
            argv[kept++] = argv[i];
    }
    argv[kept] = nullptr;
    /* A word mistyped is an error here, not a capture of something the user did not ask for. */
    for (int i = 1; i < kept; i++) {
        if (unknownoption(argv[i], draw ? "pPmM_" : "pPsS_")) {
            tixel::report(argv[i], "unknown option");
            tixel::putline(2, draw ? tixel::drawusage : tixel::usageline);
            return (int)tixel::exitcode::badoption;
        }
    }
    /* Words past what a 16-bit count reaches could not change the run: only the first file name counts. */
    int16_t n = kept > 32767 ? 32767 : (int16_t)kept;
    if (draw)
        return (int)tixel::drawmain(n, argv, shown);
    /* A bitmap is bytes no terminal shows: it goes to standard output only when that leads elsewhere. */
    const tixel::choices c = tixel::walk(n, argv);
    if (c.bmparg && tixel::isstdout(argv[c.bmparg]) && isatty(1)) {
        tixel::report("-", "standard output is a terminal: redirect it to a file or a pipe");
        return (int)tixel::exitcode::failure;
    }
    return (int)(shown ? tixel::shownmain(n, argv) : tixel::tixelmain(n, argv));
}
