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
