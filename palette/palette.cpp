#include "palette/palette.h"

#include "bitmap/bitmap.h"
#include "io/io.h"
#include "io/services.h"

namespace tixel
{

exitcode readrgb(const char *name, colourtable &colours)
{
    int16_t fd = openname(name, ".rgb", dopen);

    if (fd < 0)
        return exitcode::failure;
    if (readpalette(fd, colours) < 0) {
        report("readpalette");
        return exitcode::failure;
    }
    (void)dclose(fd); /* read only: nothing can be lost */
    return exitcode::success;
}

int16_t readpalette(int16_t fd, colourtable &colours)
{
    static constexpr array<uint8_t, 3> order = {{RED, GREEN, BLUE}};

    for (int16_t k = 0; k < 16; k++) {
        for (int16_t c = 0; c < 3; c++) {
            uint8_t level;
            if (dread(fd, level) != 1)
                return -1;
            if (level > 15) {
                /* Not a palette file: most likely the bitmap itself, named by a bare -p. */
                syserr = INVALID;
                return -1;
            }
            colours[4 * k + order[c]] = intensity[level];
        }
    }
    return 0;
}

const char drivermissing[] = "Regident palette not found";

} // namespace tixel
