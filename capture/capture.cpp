#include "capture.h"

#include "error.h"
#include "platform.h"

int16_t x1 = 0, y1 = 0, linebytes = PLANELINE, lines = SCREENH;
int16_t vramofs = PLANELINE * (SCREENH - 1);

/* The plane windows, in the order of the pixel bits they give. */
static const uint16_t planeseg[4] = {0xA800, 0xB000, 0xB800, 0xE000};

/* Mode register 2 of the graphics controller; 01h selects 16 colours, which makes E000h readable. */
enum { MODEPORT = 0x6A, MODE16 = 0x01 };

/* One static area: the packed rows of a chunk, then the four plane copies of the line being taken. */
static uint8_t area[CHUNKBYTES + 4 * PLANELINE];
static uint8_t *const chunkbuf = area;
static uint8_t *const planebuf = area + CHUNKBYTES;

static_assert(sizeof area == 32320, "a chunk of 100 whole rows and one line of four planes");

void packline(const uint8_t *a, const uint8_t *b, const uint8_t *g, const uint8_t *e, int16_t n,
              uint8_t *out)
{
    for (int16_t k = 0; k < n; k++) {
        for (int16_t j = 0; j < 4; j++) {
            uint8_t byte = 0;
            for (int16_t i = 7 - 2 * j; i >= 6 - 2 * j; i--) {
                uint8_t p = (uint8_t)(((e[k] >> i & 1) << 3) | ((g[k] >> i & 1) << 2) |
                                      ((b[k] >> i & 1) << 1) | (a[k] >> i & 1));
                byte = (uint8_t)(byte << 4 | p);
            }
            *out++ = byte;
        }
    }
}

int16_t tixel(int16_t fd)
{
    int16_t ofs = vramofs;

    portout(MODEPORT, MODE16);
    for (int16_t chunks = 4; chunks > 0; chunks--) {
        uint8_t *fill = chunkbuf;
        for (int16_t left = CHUNKLINES; left > 0; left--) {
            for (int16_t p = 0; p < 4; p++)
                planeread(planeseg[p], (uint16_t)ofs, planebuf + p * PLANELINE);
            ofs -= PLANELINE;
            packline(planebuf, planebuf + PLANELINE, planebuf + 2 * PLANELINE, planebuf + 3 * PLANELINE,
                     linebytes, fill);
            fill += 4 * linebytes;
            if (--lines == 0)
                break;
        }
        if (rawwrite(fd, chunkbuf, (uint16_t)(fill - chunkbuf)) < 0)
            return -1;
        if (lines == 0)
            break;
    }
    return 0;
}
