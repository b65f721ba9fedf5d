/*
 * The platform on Linux: files through POSIX calls, the screen and DOS's
 * memory from images loaded at start.
 */
#include "platform/host/host.h"

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include "io/io.h"
#include "platform/platform.h"

namespace tixel
{

int16_t syserr;

static_assert(NAMEBUF == PATH_MAX, "a name buffer holds the longest path");

uint8_t vram[4][PLANEWIN];

/* DOS memory from TIXEL_ARENA: byte 16k + i is segment k, offset i.  Empty: no DOS at all. */
constexpr size_t ARENAMAX = 0x10000 * 16 + 0x10000; /* as far as a segment and offset reach */
static uint8_t *arena;
static size_t arenasize;

int16_t indicator(int e)
{
    switch (e) {
    case ENOENT:
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return 2;
    case EBADF:
        return 9;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
        return 13;
    case EINVAL:
    case ESPIPE:
        return 22;
    case EMFILE:
    case ENFILE:
        return 24;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return 28;
    default:
        return -1;
    }
}

static int16_t handle(int fd)
{
    if (fd < 0) {
        syserr = indicator(errno);
        return -1;
    }
    if (fd > INT16_MAX) { /* cannot be handed back; DOS would have run out long before */
        close(fd);
        syserr = 24;
        return -1;
    }
    return (int16_t)fd;
}

/*
 * Open without waiting: a named pipe with nobody at its other end would
 * hold the open for good, and a run in a batch file must never hang.  The
 * handle then reads and writes as any other.
 */
static int opennow(const char *name, int flags)
{
    int fd = open(name, flags | O_NONBLOCK, 0666);

    if (fd >= 0)
        (void)fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

int16_t dcreate(const char *name)
{
    return handle(opennow(name, O_WRONLY | O_CREAT | O_TRUNC));
}

int16_t dopen(const char *name)
{
    int fd = opennow(name, O_RDONLY);
    struct stat st;

    /* DOS refuses to open a directory as a file; so do we, rather than fail at the first read. */
    if (fd >= 0 && fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        close(fd);
        syserr = 13;
        return -1;
    }
    return handle(fd);
}

int16_t dread(int16_t fd, uint8_t &byte)
{
    ssize_t r;

    do
        r = read(fd, &byte, 1);
    while (r < 0 && errno == EINTR);
    if (r < 0) {
        syserr = 9;
        return -1;
    }
    return (int16_t)r;
}

int32_t dwrite(int16_t fd, const void *buf, uint16_t n)
{
    const uint8_t *p = (const uint8_t *)buf;
    uint16_t done = 0;

    while (done < n) {
        ssize_t r = write(fd, p + done, n - done);
        if (r > 0) {
            done = (uint16_t)(done + r);
            continue;
        }
        if (r < 0 && errno == EINTR)
            continue;
        if (r == 0 || indicator(errno) == 28)
            break; /* the disk is full: DOS says so with a short count */
        if (errno == EACCES || errno == EPERM)
            return -5;
        if (errno == EBADF)
            return -6;
        return -31; /* DOS's general failure */
    }
    return done;
}

int32_t dseek(int16_t fd, int32_t offset, seekfrom origin)
{
    off_t r = lseek(fd, offset, origin == seekfrom::end ? SEEK_END : SEEK_SET);

    if (r < 0) {
        syserr = indicator(errno);
        return -1;
    }
    if (r > INT32_MAX) {
        syserr = 34;
        return -1;
    }
    return (int32_t)r;
}

int16_t dclose(int16_t fd)
{
    /* Linux has released the handle even when close reports an error, so it is never retried. */
    if (close(fd) < 0 && errno != EINTR) {
        syserr = indicator(errno);
        return -1;
    }
    return 0;
}

void dputs(int16_t fd, const char *s)
{
    size_t n = strlen(s);

    while (n > 0) {
        ssize_t r = write(fd, s, n);
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            return; /* nowhere left to say it */
        s += r;
        n -= (size_t)r;
    }
}

void dputnl(int16_t fd)
{
    dputs(fd, "\n");
}

void portout(uint16_t, uint8_t)
{
    /* An image has no graphics controller: the planes read the same in any mode. */
}

void planeread(uint16_t seg, uint16_t ofs, uint8_t *dst)
{
    int p = seg == 0xA800 ? 0 : seg == 0xB000 ? 1 : seg == 0xB800 ? 2 : 3;

    memcpy(dst, &vram[p][ofs], 80);
}

uint16_t mcbfirst()
{
    return 0;
}

int16_t farread(uint16_t seg, uint16_t ofs, uint8_t *dst, uint16_t n)
{
    size_t at = (size_t)seg * 16 + ofs;

    if (at > arenasize || n > arenasize - at)
        return -1;
    memcpy(dst, arena + at, n);
    return 0;
}

/* One line on standard error about an image file. */
static void imagefail(const char *name, const char *what)
{
    dputs(2, name);
    dputs(2, ": ");
    dputs(2, what);
    dputnl(2);
}

/*
 * Read up to max bytes of the file named into buf: its length, or -1 after
 * the report.  One byte more than max is asked for, so that a longer file shows.
 */
static ssize_t loadfile(const char *name, uint8_t *buf, size_t max)
{
    int fd = dopen(name);
    size_t got = 0;

    if (fd < 0) {
        dputs(2, name);
        dputs(2, ": open: ");
        dputs(2, errtext(syserr));
        dputnl(2);
        return -1;
    }
    while (got <= max) {
        ssize_t r = read(fd, buf + got, max + 1 - got);
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0) {
            imagefail(name, "read: Bad file number");
            close(fd);
            return -1;
        }
        if (r == 0)
            break;
        got += (size_t)r;
    }
    close(fd);
    return (ssize_t)got;
}

static int loadvram(const char *name)
{
    static uint8_t img[4 * PLANEWIN + 1];
    ssize_t n = loadfile(name, img, 4 * PLANEWIN);
    size_t plane;

    if (n < 0)
        return -1;
    if (n == 4 * PLANEWIN)
        plane = PLANEWIN;
    else if (n == 4 * PLANEUSED)
        plane = PLANEUSED; /* the rest of each window stays 0 */
    else {
        imagefail(name, "not a plane image: it must hold 131072 or 128000 bytes");
        return -1;
    }
    for (int p = 0; p < 4; p++)
        memcpy(vram[p], img + p * plane, plane);
    return 0;
}

static int loadarena(const char *name)
{
    static uint8_t img[ARENAMAX + 1];
    ssize_t n = loadfile(name, img, ARENAMAX);

    if (n < 0)
        return -1;
    arena = img;
    arenasize = (size_t)n > (size_t)ARENAMAX ? (size_t)ARENAMAX : (size_t)n;
    return 0;
}

int hostinit()
{
    const char *v = getenv("TIXEL_VRAM"), *a = getenv("TIXEL_ARENA");

    /* Set but empty counts as unset, as a shell's VAR= leaves it. */
    if (v && *v) {
        if (loadvram(v) < 0)
            return -1;
    } else
        testpicture();
    if (a && *a && loadarena(a) < 0)
        return -1;
    return 0;
}

} // namespace tixel
