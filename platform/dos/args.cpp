#include "args.h"

static int blank(char c)
{
    return c == ' ' || c == '\t';
}

int16_t cmdwords(char **argv)
{
    char *s = (char *)psptail + 1, *end, *d = s;
    int16_t argc = 0;
    uint8_t n = psptail[0];

    if (n > 126)
        n = 126; /* the tail's carriage return ends it at 127 bytes */
    end = s + n;
    argv[argc++] = (char *)"";
    for (;;) {
        int quoted = 0;

        while (s < end && blank(*s))
            s++;
        if (s == end)
            break;
        /* A word without its quotes is never longer than the text it came from: d never passes s. */
        argv[argc++] = d;
        for (; s < end && (quoted || !blank(*s)); s++) {
            if (*s == '"')
                quoted = !quoted;
            else
                *d++ = *s;
        }
        if (s < end)
            s++; /* past the blank that ended the word, which the terminating zero may take */
        *d++ = 0;
    }
    argv[argc] = 0;
    return argc;
}
