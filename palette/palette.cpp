#include "palette.h"

#include "bitmap.h"
#include "error.h"
#include "platform.h"

const uint8_t intensity[16] = {0x00, 0x01, 0x02, 0x03, 0x11, 0x22, 0x33, 0x44,
                               0x55, 0x66, 0x77, 0x88, 0x99, 0xBB, 0xDD, 0xFF};

/* Colour-table offsets of the components within an entry. */
enum { BLUE = 0, GREEN = 1, RED = 2 };

int16_t readrgb(const char *name)
{
    int16_t fd = openname(name, ".rgb", dopen);

    if (fd < 0)
        return 3;
    if (readpalette(fd) < 0) {
        report("readpalette");
        return 3;
    }
    (void)dclose(fd); /* read only: nothing can be lost */
    return 0;
}

int16_t readpalette(int16_t fd)
{
    static const uint8_t order[3] = {RED, GREEN, BLUE};

    for (int16_t k = 0; k < 16; k++) {
        for (int16_t c = 0; c < 3; c++) {
            uint8_t level;
            if (dread(fd, &level) != 1)
                return -1;
            if (level > 15) {
                /* Not a palette file: most likely the bitmap itself, named by a bare -p. */
                syserr = 22;
                return -1;
            }
            bmpheader[COLOURTABLE + 4 * k + order[c]] = intensity[level];
        }
    }
    return 0;
}

/* The first bytes of the driver's block. */
static const uint8_t signature[10] = {'p', 'a', 'l', '9', '8', ' ', 'g', 'r', 'b', 0};

enum {
    LEVELSAT = 16,   /* driver block: green, red, blue of colour k at 16 + 3k */
    DRIVERPARAS = 4, /* a block smaller than 64 bytes cannot hold the levels */
};

uint16_t findresident(void)
{
    return findblock(signature, sizeof signature, 0, DRIVERPARAS);
}

const char drivermissing[] = "Regident palette not found";

/* Inlined into both of its callers, so that TIXEL.COM, which needs only residentpalette, stays as small as it
 * was. */
static __attribute__((always_inline)) inline int16_t copycolours(void)
{
    uint16_t seg = findresident();
    uint8_t grb[48];

    if (seg == 0 || farread(seg, LEVELSAT, grb, sizeof grb) < 0)
        return -1;
    for (int16_t k = 0; k < 16; k++) {
        uint8_t *entry = bmpheader + COLOURTABLE + 4 * k;
        /* The palette hardware takes the low four bits of a level; so do we. */
        entry[BLUE] = intensity[grb[3 * k + 2] & 15];
        entry[GREEN] = intensity[grb[3 * k] & 15];
        entry[RED] = intensity[grb[3 * k + 1] & 15];
    }
    return 0;
}

int16_t drivercolours(void)
{
    return copycolours();
}

int16_t residentpalette(void)
{
    if (copycolours() < 0) {
        putline(1, drivermissing);
        return 3;
    }
    return 0;
}
