#include "capture/capture.h"
#include "driver/driver.h"

namespace tixel
{

/*
 * A decimal number: blanks and tabs skipped, one sign, digits up to the
 * first other byte; no digits read 0.  It saturates at the ends of the
 * 16-bit range so that a huge value still lands on the far edge.
 */
static int16_t number(const char *s)
{
    int32_t v = 0;
    int16_t neg = 0;

    while (*s == ' ' || *s == '\t')
        s++;
    if (*s == '+' || *s == '-')
        neg = *s++ == '-';
    for (; *s >= '0' && *s <= '9'; s++)
        if (v <= 32768)
            v = v * 10 + (*s - '0');
    if (neg)
        v = -v;
    if (v > 32767)
        v = 32767;
    if (v < -32768)
        v = -32768;
    return (int16_t)v;
}

/* Below lo gives lo; otherwise above hi gives hi. */
static int16_t clamp(int16_t v, int16_t lo, int16_t hi)
{
    return v < lo ? lo : v > hi ? hi : v;
}

rect setregion(const rect &previous, const char *text)
{
    const rect &p = previous;
    /* Edges the text leaves off keep those of the previous rectangle; they are in range already. */
    int16_t field[4] = {p.x1, p.y1, (int16_t)(p.x1 + p.width - 1), (int16_t)(p.y1 + p.lines - 1)};
    int16_t nfields = 0;
    const char *s = text;
    int16_t x1, y1, x2, y2;

    /*
     * A field is read only when the one before ended at a comma with
     * something behind it; the fourth takes the rest, further commas and all.
     */
    if (*s) {
        for (;;) {
            field[nfields++] = number(s);
            if (nfields == 4)
                break;
            while (*s && *s != ',')
                s++;
            if (*s == 0 || s[1] == 0)
                break;
            s++;
        }
    }
    x1 = clamp((int16_t)(field[0] & ~7), 0, SCREENW - 8);
    y1 = clamp(field[1], 0, TALLESTH - 1);
    /* The right and bottom edges must not end up before the new left or top. */
    x2 = clamp(field[2], x1, SCREENW - 1);
    y2 = clamp(field[3], y1, TALLESTH - 1);
    return {x1, y1, (int16_t)(x2 + 1 - x1), (int16_t)(y2 + 1 - y1)};
}

} // namespace tixel
