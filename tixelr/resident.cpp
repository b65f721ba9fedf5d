/*
 * TIXELR's capture, run by its interrupt handlers while another program
 * has the machine: the whole screen into the next free file, as TIXEL.COM
 * would write it with the same palette, but without touching the display
 * mode, and with DOS's state for the interrupted program kept aside.
 *
 * From COPY to the file: INT 09h's handler (hooks.S) marks a capture
 * wanted, and the first handler at which DOS may be called runs
 * trycapture, which calls capture() here on our stack; capture() sets
 * DOS up for us and runs shoot(), which opens the next free name and
 * writes the picture the load chose (picture.body): plainrows
 * (plain.cpp: the planes, packed by packsmall.S's packrow, or a
 * 256-colour screen by picture256.S), or with -v shownrows (shownrows.cpp:
 * shown.cpp's text rows drawn by textline.S, or shown256.S for a
 * 256-colour screen).  The assembly is what TIXELR links; its C++ twins,
 * named in each .S, are the reference (CORE_REFERENCE in CMakeLists.txt).
 */
#include "tixelr/resident.h"

#include <stddef.h>

#include "bitmap/bitmap.h"
#include "bitmap/screen256.h"
#include "capture/capture.h"
#include "io/io.h"
#include "io/platform.h"
#include "palette/palette.h"
#include "platform/dos/doserror.h"
#include "platform/dos/int21.h"
#include "platform/dos/ports.h"

using namespace tixel;

struct tsrstate state;
header shothdr;
array<uint8_t, TEXTCOLOURS * 4> eightcolours;

/*
 * The places in the state that the tests watch, as symbols of the link
 * map beside state itself: tsrtaken, the count of captures, and
 * tsrfailerr, the last failure's indicator.  Nothing calls the function,
 * and the link drops it; the symbols stay.
 */
[[gnu::used]] static void places()
{
    asm(".globl tsrtaken, tsrfailerr\n\t"
        ".set tsrtaken, state + %c0\n\t"
        ".set tsrfailerr, state + %c1"
        :
        : "i"(offsetof(tsrstate, taken)), "i"(offsetof(tsrstate, failerr)));
}

/*
 * One screen line's buffer for either picture: the plain one's four plane
 * lines and then the packed row, one line at a time to keep us small, or
 * the line of the picture the monitor shows.
 */
uint8_t work[8 * PLANELINE];
/*
 * The name of the file being written, in our PSP's second half, which
 * holds the command tail DOS gave the loader and, as the default DTA,
 * nothing any call of the capture uses: 128 bytes that stay resident.
 */
static char *const name = (char *)PSPTAIL;
static_assert(NAMEMAX <= 0x100 - PSPTAIL, "the name fits in the PSP's second half");
static_assert(PSPFCB + 11 * 2 <= PSPTAIL, "DOS's extended error fits where the PSP's FCBs are");

enum { CTRLC = 0x23 * 4, CRITERR = 0x24 * 4 };

char *numbered(char *d, const char *prefix, uint16_t n)
{
    while (*prefix)
        *d++ = *prefix++;
    for (int16_t i = 3; i >= 0; i--, n /= 10)
        d[i] = (char)('0' + n % 10);
    return d + 4;
}

/*
 * Create a file that is not there yet, in the directory the load found:
 * a handle, or -1 with syserr set, FILEEXISTS when it is there.
 */
static int16_t dcreatenew(const char *name)
{
    int32_t r = doscreatenew(name);

    return r < 0 ? createfail(r, 0) : (int16_t)r;
}

/*
 * The indicator the failed call leaves: a critical error's, whose DOS
 * error code int24 keeps in critical, turned into it as any other code
 * (a write-protected disk is "Permission denied"), or syserr as the call
 * set it.
 */
static int16_t failure()
{
    if (critical)
        (void)dosfail(-(int32_t)critical);
    return syserr;
}

struct picture picture;

/* The capture itself, into the next free name; its outcome goes into the state. */
static void shoot()
{
    uint16_t n = state.next;
    int16_t fd;
    /*
     * A 256-colour screen has its own picture and colours, whatever the load
     * chose, and nothing of a plane capture may touch it: told first.
     */
    const int16_t lines = screen256();

    if (picture.palette && !lines)
        picture.palette(shothdr.colours);
    if (state.driver && drivercolours(shothdr.colours) < 0) {
        state.failed = 0;
        state.failerr = NODRIVER;
        return;
    }
    for (;; n++) {
        if (n > LASTNUMBER) {
            state.failed = 0;
            state.failerr = NAMESTAKEN;
            return;
        }
        (void)numbered(name, state.prefix, n); /* the extension behind the digits is the load's */
        fd = dcreatenew(name);
        if (fd >= 0)
            break;
        /*
         * Whatever holds the name, a file or a directory, the next number
         * is tried, as at load time; DOSes differ in what they answer for
         * a directory, so its attributes tell.  Any other failure is this
         * capture's.
         */
        if (!critical && (syserr == FILEEXISTS || dosattr(name) >= 0))
            continue;
        state.failed = n;
        state.failerr = failure();
        return;
    }
    state.next = n;
    /* The picture the load chose: plainrows, or shownrows with -v (load() in tixelr.cpp). */
    if (picture.body(fd, lines) < 0 || dclose(fd) < 0) {
        state.failed = n;
        state.failerr = failure();
        (void)dclose(fd);
        (void)dosdelete(name); /* no half picture is left behind */
        return;
    }
    state.taken++;
    state.lastok = n;
    state.next = (uint16_t)(n + 1);
}

uint32_t swapvector(uint16_t at, void (*handler)())
{
    uint32_t old, ours = (uint32_t)ourseg() << 16 | (uint16_t)(uintptr_t)handler;

    farget(0, at, &old, 4);
    farput(0, at, &ours, 4);
    return old;
}

extern "C" void capture()
{
    /* Kept in our PSP, where its file control blocks would be, which no call of the capture uses. */
    uint16_t *const exterr = (uint16_t *)PSPFCB;
    uint32_t ctrlc, criterr;
    uint16_t psp;

    /*
     * What the interrupted program may still ask DOS about its last call;
     * then our own PSP, so that our file takes a handle of ours, and our
     * own Ctrl-C and critical-error answers.  The DTA is left alone: no
     * call made here uses it.
     */
    dosgeterror(exterr);
    psp = dosgetpsp();
    dossetpsp(ourseg());
    asm volatile("cli");
    ctrlc = swapvector(CTRLC, int23);
    criterr = swapvector(CRITERR, int24);
    asm volatile("sti");
    critical = 0;

    shoot();

    asm volatile("cli");
    farput(0, CTRLC, &ctrlc, 4);
    farput(0, CRITERR, &criterr, 4);
    asm volatile("sti");
    dossetpsp(psp);
    dosseterror(exterr);
}
