/*
 * The platform on MS-DOS, the calls that come before a capture: files
 * created, opened, read and sought through int 21h, and the console.
 */
#include "io/platform.h"
#include "platform/dos/doserror.h"
#include "platform/dos/int21.h"

namespace tixel
{

int16_t dcreate(const char *name)
{
    int32_t r = doscreate(name);

    /*
     * DOS answers 3 when the directory is missing and 5 when the file may
     * not be written, or is a directory.  DOSBox answers 2 for all of
     * these; when the name is there, it was access that was denied.
     */
    if (r == -2 && dosattr(name) >= 0)
        r = -5;
    return r < 0 ? dosfail(r) : (int16_t)r;
}

int16_t dopen(const char *name)
{
    int32_t r = dosopen(name, 0);

    return r < 0 ? dosfail(r) : (int16_t)r;
}

bool samefile(const char *a, const char *b)
{
    static char fulla[NAMEBUF], fullb[NAMEBUF];

    /* A name DOS cannot follow leads to no file; a DOS before 3.0 leaves both empty, and tells nothing. */
    if (dostruename(a, fulla) < 0 || dostruename(b, fullb) < 0 || !fulla[0])
        return false;
    a = fulla;
    b = fullb;
    while (*a && *a == *b)
        a++, b++;
    return *a == *b;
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
    (void)doswrite(fd, "\r\n", 2);
}

} // namespace tixel
