/*
 * The platform on MS-DOS, the calls that come before a capture: files
 * created, opened, read and sought through int 21h, and the console.
 */
#include "io/platform.h"
#include "platform/dos/doserror.h"
#include "platform/dos/int21.h"

namespace tixel
{

/*
 * Whether a and b hold the same name, to its zero: a byte at a time, in as
 * few bytes of code as it takes.
 */
static inline bool samename(const char *a, const char *b)
{
    bool differ;

    asm("1:\n\t"
        "lodsb\n\t"
        "scasb\n\t"
        "jne 2f\n\t"
        "testb %%al, %%al\n\t"
        "jnz 1b\n"
        "2:"
        : "+S"(a), "+D"(b), "=@ccnz"(differ)
        :
        : "eax", "memory");
    return !differ;
}

/*
 * The fully qualified name of the file last opened for reading, which no
 * bitmap may go over; empty on a DOS before 3.0, which has no such names.
 */
static char readname[NAMEBUF];

int16_t dcreate(const char *name)
{
    static char full[NAMEBUF];
    int32_t r;

    if (readname[0] && dostruename(name, full) && samename(full, readname)) {
        syserr = INPUTFILE;
        return -1;
    }
    r = doscreate(name);
    return r < 0 ? createfail(r, name) : (int16_t)r;
}

int16_t dopen(const char *name)
{
    int32_t r = dosopen(name, 0);

    if (r < 0)
        return dosfail(r);
    (void)dostruename(name, readname);
    return (int16_t)r;
}

int16_t dread(int16_t fd, uint8_t &byte)
{
    int32_t r = dosread(fd, &byte, 1);

    if (r < 0) {
        syserr = BADHANDLE; /* whatever DOS said: the read failed */
        return -1;
    }
    return (int16_t)r;
}

int32_t dreadbuf(int16_t fd, void *buf, uint16_t n)
{
    int32_t r = dosread(fd, buf, n);

    if (r < 0) {
        syserr = BADHANDLE; /* whatever DOS said: the read failed */
        return -1;
    }
    return r;
}

/*
 * The wildcards' walk: find-first and find-next answer in a disk transfer
 * area of our own (DOS's is the PSP's command tail), the file's name at
 * byte 30; the name found goes behind the word's directory, which is
 * kept.  The pictures the walk itself makes (.BMP) it passes over: they
 * are no dumps, and a word such as SHOT*.* would meet them.
 */
static uint8_t dta[43];
static char found[NAMEBUF];
static char *foundname;

/* From the answer r of a find on, the first name found that is no picture: null when there is none. */
static const char *name(int32_t r)
{
    for (; r >= 0; r = dosfindnext()) {
        const char *s = (const char *)dta + 30, *ext = nullptr;
        char *d = foundname;

        while ((*d = *s++) != 0)
            if (*d++ == '.')
                ext = s;
        if (!ext || ext[0] != 'B' || ext[1] != 'M' || ext[2] != 'P' || ext[3])
            return found;
    }
    return nullptr;
}

const char *dfirst(const char *word)
{
    size_t n = 0, dir = 0;
    bool wild = false;

    for (; word[n]; n++) {
        const uint8_t c = (uint8_t)word[n];
        wild = wild || c == '*' || c == '?';
        if (c == '\\' || c == '/' || c == ':')
            dir = n + 1;
        /* The second byte of a Shift JIS character may be a backslash: it ends no directory. */
        if (((c >= 0x81 && c <= 0x9F) || c >= 0xE0) && word[n + 1])
            n++;
    }
    if (!wild)
        return word;
    /* Room for a name of eight and three behind the directory; a longer path DOS would not find. */
    if (dir + 13 > NAMEBUF) {
        syserr = NOTFOUND;
        return nullptr;
    }
    for (size_t i = 0; i < dir; i++)
        found[i] = word[i];
    foundname = found + dir;
    dossetdta(dta);
    int32_t r = dosfindfirst(word);
    if (r < 0) {
        (void)dosfail(r == -0x12 ? -2 : r); /* no more files: none at all */
        return nullptr;
    }
    const char *first = name(r);
    if (!first)
        syserr = NOTFOUND; /* pictures alone */
    return first;
}

const char *dnext()
{
    return name(dosfindnext());
}

int32_t dseek(int16_t fd, int32_t offset, seekfrom origin)
{
    int32_t r = dosseek(fd, offset, (uint8_t)origin);

    return r < 0 ? dosfail(r) : r;
}

void dputs(int16_t fd, const char *s)
{
    uint16_t n = 0;

    while (s[n])
        n++;
    (void)doswrite(fd, s, n); /* nowhere left to say it if this fails */
}

void dputnl(int16_t fd)
{
    dputs(fd, "\r\n");
}

} // namespace tixel
