/*
 * The platform on Linux: files and the console through POSIX calls.  The
 * screen and DOS's memory come from images (images.cpp).
 */
#include "platform/host/host.h"

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include "io/platform.h"
#include "platform/host/hosterror.h"

namespace tixel
{

int16_t syserr;

static_assert(NAMEBUF == PATH_MAX, "a name buffer holds the longest path");

static int16_t handle(int fd)
{
    if (fd < 0) {
        syserr = indicator(errno);
        return -1;
    }
    if (fd > INT16_MAX) { /* cannot be handed back; DOS would have run out long before */
        close(fd);
        syserr = NOHANDLE;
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

/* The files this run opened for reading, by device and inode: the palette, the images. */
static struct {
    dev_t dev;
    ino_t ino;
} inputs[8];
static int ninputs;

/* Whether st is one of them. */
static bool isinput(const struct stat &st)
{
    for (int i = 0; i < ninputs; i++)
        if (inputs[i].dev == st.st_dev && inputs[i].ino == st.st_ino)
            return true;
    return false;
}

/* The handle "-" got: standard output, taken as it is, a stream even where it is a file. */
static int stdoutcopy = -1;

int16_t dcreate(const char *name)
{
    struct stat st;
    const bool out = isstdout(name);

    if ((out ? fstat(1, &st) : stat(name, &st)) == 0 && isinput(st)) {
        syserr = INPUTFILE;
        return -1;
    }
    if (!out)
        return handle(opennow(name, O_WRONLY | O_CREAT | O_TRUNC));
    stdoutcopy = handle(dup(1));
    return (int16_t)stdoutcopy;
}

/*
 * Standard output may be a file another program writes too, or one opened
 * to append: what goes there is never gone back over.
 */
bool streamed(int16_t fd)
{
    return fd == stdoutcopy || lseek(fd, 0, SEEK_CUR) < 0;
}

int16_t dopen(const char *name)
{
    int fd = opennow(name, O_RDONLY);
    struct stat st;

    if (fd >= 0 && fstat(fd, &st) == 0) {
        /* A directory opens for reading, but is no file: refused at once, rather than at the first read. */
        if (S_ISDIR(st.st_mode)) {
            close(fd);
            syserr = ISDIRECTORY;
            return -1;
        }
        if (ninputs < (int)(sizeof inputs / sizeof inputs[0]))
            inputs[ninputs++] = {st.st_dev, st.st_ino};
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
        syserr = BADHANDLE;
        return -1;
    }
    return (int16_t)r;
}

int32_t dreadbuf(int16_t fd, void *buf, uint16_t n)
{
    uint16_t got = 0;

    while (got < n) {
        ssize_t r = read(fd, (uint8_t *)buf + got, n - got);
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0) {
            syserr = BADHANDLE;
            return -1;
        }
        if (r == 0)
            break;
        got = (uint16_t)(got + r);
    }
    return got;
}

/* The shell has expanded the wildcards: every word is a name. */
const char *dfirst(const char *word)
{
    return word;
}

const char *dnext()
{
    return nullptr;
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
        if (r == 0 || indicator(errno) == DISKFULL)
            break; /* the disk is full: DOS says so with a short count */
        syserr = indicator(errno);
        return -1;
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
        syserr = TOOLARGE;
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

} // namespace tixel
