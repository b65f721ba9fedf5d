/*
 * A number in decimal, for the DOS programs' lines (a count, an exit
 * code), which have no formatted output to lean on.
 */
#ifndef PLATFORM_DOS_DECIMAL_H
#define PLATFORM_DOS_DECIMAL_H

#include <stdint.h>

/* v's digits at d, most significant first, then a zero: the end of the digits, where that zero is. */
inline char *decimal(char *d, uint16_t v)
{
    char digits[5];
    int16_t n = 0;

    do
        digits[n++] = (char)('0' + v % 10);
    while ((v /= 10) != 0);
    while (n > 0)
        *d++ = digits[--n];
    *d = 0;
    return d;
}

#endif
