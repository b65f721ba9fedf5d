#include "platform/dos/args.h"

static int blank(char c)
{
    return c == ' ' || c == '\t';
}

int16_t cmdwords(char **argv, char *words)
{
    /*
     * The words go to a buffer of their own: a word running to the end of a
     * 127-byte tail would put its terminating zero at PSP:100h, on our code.
     */
    const char *s = (const char *)psptail + 1;
    const char *end = s + (psptail[0] > 127 ? 127 : psptail[0]);
    char *d = words;
    int16_t argc = 0;

    argv[argc++] = (char *)"";
    for (;;) {
        int quoted = 0;

        while (s < end && blank(*s))
            s++;
        if (s == end)
            break;
        argv[argc++] = d;
        for (; s < end && (quoted || !blank(*s)); s++) {
            if (*s == '"')
                quoted = !quoted;
            else
                *d++ = *s;
        }
        *d++ = 0;
    }
    argv[argc] = 0;
    return argc;
}
