/*
 * The packing of the planes without a table, four byte columns at a time:
 * a 32-bit word of each plane, turned into pixels by swapping bits between
 * the words, all four columns in each step: the reference, which the
 * unit tests hold to the pixels for any width.  TIXELR links
 * platform/dos/packsmall.S instead, which packs and spreads a screen line
 * the same way, small and fast.
 */
#include "capture/capture.h"

namespace tixel
{

/*
 * Swap the bits of x at the places of mask m moved up by n with the bits
 * of y at m.
 */
[[gnu::always_inline]] static inline void swapbits(uint32_t &x, uint32_t &y, int16_t n, uint32_t m)
{
    const uint32_t t = ((x >> n) ^ y) & m;

    y ^= t;
    x ^= t << n;
}

/*
 * Four byte columns of the planes, at a, b, g and e, into their 16 bytes
 * of pixels.  Byte c of each word is column c, and in each byte bit 7 is
 * pixel 0.  Pairs first: b above a, e above g, the even pixels in one word
 * and the odd in the other; then the pairs into nibbles, e g b a from the
 * top; then the nibbles into the bytes of the row: pixels 0 and 1, 2 and
 * 3, 4 and 5, 6 and 7 of each column, a word each.
 */
[[gnu::noinline]] static void four(const uint8_t *a, const uint8_t *b, const uint8_t *g, const uint8_t *e,
                                   uint8_t *out)
{
    uint32_t pa, pb, pg, pe;

    __builtin_memcpy(&pa, a, 4);
    __builtin_memcpy(&pb, b, 4);
    __builtin_memcpy(&pg, g, 4);
    __builtin_memcpy(&pe, e, 4);
    swapbits(pa, pb, 1, 0x55555555);
    swapbits(pg, pe, 1, 0x55555555);
    swapbits(pb, pe, 2, 0x33333333);
    swapbits(pa, pg, 2, 0x33333333);
    swapbits(pg, pe, 4, 0x0F0F0F0F);
    swapbits(pa, pb, 4, 0x0F0F0F0F);
    for (int16_t c = 0; c < 4; c++, out += 4) {
        out[0] = (uint8_t)pe;
        out[1] = (uint8_t)pb;
        out[2] = (uint8_t)pg;
        out[3] = (uint8_t)pa;
        pe >>= 8;
        pb >>= 8;
        pg >>= 8;
        pa >>= 8;
    }
}

void packsmall(const uint8_t *a, const uint8_t *b, const uint8_t *g, const uint8_t *e, int16_t n,
               uint8_t *out)
{
    int16_t k = 0;

    for (; k + 4 <= n; k += 4)
        four(a + k, b + k, g + k, e + k, out + 4 * k);
    if (k < n) {
        /* The last columns, fewer than four, with 0 after them. */
        uint8_t last[4][4] = {}, pixels[16];
        const int16_t left = (int16_t)(n - k);
        __builtin_memcpy(last[0], a + k, left);
        __builtin_memcpy(last[1], b + k, left);
        __builtin_memcpy(last[2], g + k, left);
        __builtin_memcpy(last[3], e + k, left);
        four(last[0], last[1], last[2], last[3], pixels);
        __builtin_memcpy(out + 4 * k, pixels, 4 * left);
    }
}

void packrow(const uint8_t *planes, uint8_t *out)
{
    packsmall(planes, planes + PLANELINE, planes + 2 * PLANELINE, planes + 3 * PLANELINE, PLANELINE, out);
}

/* Each byte's two pixels from the left: they only overwrite bytes already read. */
void spreadrow(uint8_t *line)
{
    const uint8_t *const packed = line + 4 * PLANELINE;

    for (int16_t i = 0; i < 4 * PLANELINE; i++) {
        const uint8_t two = packed[i];
        line[2 * i] = (uint8_t)(two >> 4);
        line[2 * i + 1] = (uint8_t)(two & 15);
    }
}

} // namespace tixel
