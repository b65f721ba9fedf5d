#include "driver.h"

#include "bitmap.h"
#include "error.h"
#include "palette.h"
#include "platform.h"

int16_t bmparg, palarg, resident;

void usage(void)
{
    putline(1, "Usage:tixel [-s<x1>,<y1>,<x2>,<y2>] [-p[<rgb_file>]|-_] <bmp_file>");
}

/*
 * An option begins with a hyphen, the katakana prolonged sound mark of JIS
 * X 0201, or a slash where the platform does not take it to begin a path.
 */
static int isoption(uint8_t c)
{
    return c == '-' || c == 0xB0 || (c == '/' && SLASHOPT);
}

static void walk(int16_t argc, char **argv)
{
    for (int16_t i = 1; i < argc; i++) {
        const char *w = argv[i];

        if (!isoption((uint8_t)w[0])) {
            if (bmparg == 0)
                bmparg = i;
            continue;
        }
        switch (w[1]) {
        case 'P':
        case 'p':
            if (palarg == 0 && resident == 0)
                palarg = w[2] ? i : (int16_t)-i;
            break;
        case 'S':
        case 's':
            setregion(w + 2);
            break;
        case '_':
            if (palarg == 0 && resident == 0)
                resident = 1;
            break;
        default: /* the prefix alone, too */
            usage();
            break;
        }
    }
}

int16_t tixelmain(int16_t argc, char **argv)
{
    int16_t status;

    walk(argc, argv);
    if (bmparg == 0) {
        usage();
        return 1;
    }
    /* The palette is settled before the output file is touched, so a bad one costs nothing. */
    if (resident) {
        if (memoryready() < 0)
            return 3;
        status = residentpalette();
        if (status)
            return status;
    }
    if (palarg) {
        status = readrgb(palarg > 0 ? argv[palarg] + 2 : argv[bmparg]);
        if (status)
            return status;
    }
    if (screenready() < 0)
        return 3;
    return writebmp(argv[bmparg]);
}
