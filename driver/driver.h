/*
 * The command line and the order of a run.
 */
#ifndef DRIVER_H
#define DRIVER_H

#include <stdint.h>

/* What the walk of the argument words chose; all 0 until it runs. */
extern int16_t bmparg;   /* the word naming the output file */
extern int16_t palarg;   /* i: palette file named by the rest of word i; -i: by the output name */
extern int16_t resident; /* 1: colours from the resident palette driver */

/* Walk the words (word 0 is never looked at), then capture: the exit code 0, 1 or 3. */
int16_t tixelmain(int16_t argc, char **argv);

/* An option begins with a hyphen, a slash or the katakana prolonged sound mark of JIS X 0201. */
static inline int isoption(uint8_t c)
{
    return c == '-' || c == '/' || c == 0xB0;
}

/* The usage text and a newline on standard output. */
void usage(void);

/*
 * Read the region option's text, "x1,y1,x2,y2" with fields left off from
 * the right, force it into the screen and set the capture geometry and
 * biWidth and biHeight from it.
 */
void setregion(const char *text);

#endif
