#include "io/io.h"

#include "io/platform.h"

namespace tixel
{

/*
 * The texts for the indicator values 0 to 36, one after the other, each
 * ended by its zero byte; a value without a text has only the zero.  One
 * string rather than a table of pointers keeps the DOS program small.
 */
static constexpr char texts[] = "Error 0\0"
                                "\0"
                                "No such file or directory\0"
                                "\0\0\0\0"
                                "Arg list too long\0"
                                "Exec format error\0"
                                "Bad file number\0"
                                "\0\0"
                                "Not enough core\0"
                                "Permission denied\0"
                                "\0\0\0"
                                "File exists\0"
                                "Cross-device link\0"
                                "\0\0\0"
                                "Invalid argument\0"
                                "\0"
                                "Too many open files\0"
                                "\0\0\0"
                                "No space left on device\0"
                                "\0\0\0\0"
                                "Math argument\0"
                                "Result too large\0"
                                "\0"
                                "Resource deadlock would occur";

/* The count of texts: every one ends in a zero byte, the last in the string's own. */
static constexpr int16_t zeros(const char *s, size_t n)
{
    int16_t count = 0;
    for (size_t i = 0; i < n; i++)
        count = (int16_t)(count + (s[i] == 0));
    return count;
}
static_assert(zeros(texts, sizeof texts) == 37, "one text for each value from 0 to 36");

const char *errtext(int16_t e)
{
    const char *p = texts;

    if (e < 0 || e > 36)
        return "Unknown error";
    while (e-- > 0)
        while (*p++)
            ;
    return p;
}

void putline(int16_t fd, const char *s)
{
    dputs(fd, s);
    dputnl(fd);
}

void report(const char *prefix)
{
    if (*prefix) {
        dputs(2, prefix);
        dputs(2, ": ");
    }
    putline(2, errtext(syserr));
}

int16_t rawwrite(int16_t fd, const void *buf, uint16_t n)
{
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

constexpr char openmsg[] = ": open";

/* Copy s, its zero included, to p: the place of the copied zero, where more can go. */
static char *append(char *p, const char *s)
{
    while ((*p = *s++) != 0)
        p++;
    return p;
}

int16_t openname(const char *name, const char *ext, int16_t (*open)(const char *))
{
    /* The completed name, and after a failure the ": open" of its report. */
    static char buf[NAMEBUF];
    size_t n = 0, extlen = 0;
    int16_t fd;

    /* A dot anywhere, in a directory part too, and the name is used as it stands. */
    for (; name[n]; n++)
        if (name[n] == '.')
            ext = "";
    while (ext[extlen])
        extlen++;
    if (n + extlen + sizeof openmsg > NAMEBUF) {
        dputs(2, name);
        putline(2, ": open: File name too long");
        return -1;
    }
    (void)append(append(buf, name), ext);
    fd = open(buf);
    if (fd < 0) {
        (void)append(buf + n + extlen, openmsg);
        report(buf);
    }
    return fd;
}

} // namespace tixel
