/*
 * Turns failures into one-line messages on standard error. The shared syserr carries the reason
 * from the failing step to report, which looks up its text, so nothing may change it in between.
 * rawwrite sets it itself, while openfail needs it set beforehand and a buffer that fullname has
 * filled.
 */
#include "error.h"

#include "platform.h"

int16_t syserr;

/* Indexed by indicator value; the gaps have no text. */
static const char *const texts[] = {
    "Error 0",
    "",
    "No such file or directory",
    "",
    "",
    "",
    "",
    "Arg list too long",
    "Exec format error",
    "Bad file number",
    "",
    "",
    "Not enough core",
    "Permission denied",
    "",
    "",
    "",
    "File exists",
    "Cross-device link",
    "",
    "",
    "",
    "Invalid argument",
    "",
    "Too many open files",
    "",
    "",
    "",
    "No space left on device",
    "",
    "",
    "",
    "",
    "Math argument",
    "Result too large",
    "",
    "Resource deadlock would occur",
};

static_assert(sizeof texts / sizeof texts[0] == 37, "one text for each value from 0 to 36");

const char *errtext(int16_t e)
{
    if (e < 0 || e > 36)
        return "Unknown error";
    return texts[e];
}

void report(const char *prefix)
{
    if (*prefix) {
        dputs(2, prefix);
        dputs(2, ": ");
    }
    dputs(2, errtext(syserr));
    dputnl(2);
}

int16_t rawwrite(int16_t fd, const void *buf, uint16_t n)
{
    // Signed 32 bits keep a full count of 65535 apart from the negative error codes.
    int32_t r = dwrite(fd, buf, n);

    if (r == n)
        return 0;
    if (r == -5)
        syserr = 13;
    else if (r == -6)
        syserr = 9;
    else if (r >= 0)
        syserr = 28; /* DOS writes what fits and says nothing more: the disk is full */
    else
        syserr = -1; /* a code DOS does not document for this call */
    return -1;
}

static const char openmsg[] = ": open";

int16_t fullname(char *buf, const char *name, const char *ext)
{
    size_t n = 0, extlen = 0;
    int dot = 0;

    while (name[n]) {
        if (name[n] == '.')
            dot = 1;
        n++;
    }
    if (!dot)
        while (ext[extlen])
            extlen++;
    // sizeof openmsg is 7, its ending zero included, so openfail can extend the name in place: "o"
    // with ".bmp" needs 1 + 4 + 7 = 12 bytes.
    if (n + extlen + sizeof openmsg > NAMEBUF) {
        dputs(2, name);
        dputs(2, ": open: File name too long");
        dputnl(2);
        return -1;
    }
    for (size_t i = 0; i < n; i++)
        buf[i] = name[i];
    for (size_t i = 0; i < extlen; i++)
        buf[n + i] = ext[i];
    buf[n + extlen] = 0;
    return 0;
}

void openfail(char *buf)
{
    char *p = buf;

    while (*p)
        p++;
    // Starts on the name's ending zero and copies openmsg's own zero last; buf then holds the
    // message prefix, no longer the file name.
    for (const char *s = openmsg; (*p++ = *s++) != 0;)
        ;
    report(buf);
}
