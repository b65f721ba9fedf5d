/*
 * TIXELR: what its resident part keeps, shared with the part that loads
 * it, shows its state and unloads it.
 */
#ifndef TIXELR_RESIDENT_H
#define TIXELR_RESIDENT_H

#include <stdint.h>

#include "bitmap/bitmap.h"
#include "shown/shown.h"

/*
 * A prefix with its drive and directory, as long as DOS takes a path: the
 * drive, 64 characters of directory, a backslash and a name of 4, and the
 * terminating zero; and the whole name made of it: prefix, 4 digits, ".BMP".
 */
enum { PREFIXMAX = 2 + 64 + 1 + 4 + 1, NAMEMAX = PREFIXMAX + 8 };

/*
 * In a program's PSP: its two file control blocks, and the command tail,
 * which is the default DTA, to its end.
 */
enum { PSPFCB = 0x5C, PSPTAIL = 0x80 };

/* The first number of the names and the last. */
enum { FIRSTNUMBER = 1, LASTNUMBER = 9999 };

/*
 * failerr for the two failures no call of DOS gives: NODRIVER, the
 * palette driver missing, told by drivermissing; and NAMESTAKEN, every
 * name from the next number to LASTNUMBER taken, which is FILEEXISTS
 * itself, told as a create of the last name would have failed.
 */
/* What the captures write: the plain picture, the picture the monitor shows (-v), or dumps (-d). */
enum { PLAIN = 0, SHOWN = 1, DUMPS = 2 };

enum { NODRIVER = -2, NAMESTAKEN = tixel::FILEEXISTS };

/* The state of the resident part, which a later TIXELR reads in its block. */
struct tsrstate {
    uint16_t taken;  /* captures written */
    uint16_t next;   /* the number the next capture tries first */
    uint16_t lastok; /* the number of the last file written, 0 before the first */
    uint16_t failed; /* the number of the file that failed last, 0 when it failed before it had a name */
    int16_t failerr; /* the last failure: its system error, NAMESTAKEN or NODRIVER; 0 when none failed */
    uint8_t driver;  /* 1: colours from the resident palette driver at each capture */
    uint8_t kind;    /* what each capture writes: PLAIN, SHOWN or DUMPS (INT 18h's hook in for either) */
    char prefix[PREFIXMAX];
} __attribute__((packed));

extern struct tsrstate state;
/*
 * The header of the load's picture of the planes, with the colours chosen
 * at load time: the 4-bit picture's of a whole screen, or with -v the
 * first 118 bytes of the picture the monitor shows, whose text colours
 * follow from eightcolours.
 */
extern tixel::header shothdr;
/*
 * The built-in colours 0 to 7 (GRB), as bmpheader has them: the text
 * layer's colours, and in the 8-colour mode the palette's, twice over.
 * The loader copies them here.
 */
extern tixel::array<uint8_t, tixel::TEXTCOLOURS * 4> eightcolours;

/*
 * What a capture writes, headers included: what body writes, told the
 * lines of a 256-colour screen, 400 or 480, or 0 for the planes (as
 * screen256() answers), the colours of shothdr among it.  The loader
 * sets it once: plainrows, or shownrows with -v.  The two lie in parts of
 * the resident program that share one address (tsr.ld), so the rest of
 * it reaches either through this alone.
 */
struct picture {
    int16_t (*body)(int16_t fd, int16_t lines);
    void (*palette)(tixel::colourtable &colours); /* the colours read at each capture, or none */
};
extern struct picture picture;

/* The plain picture, from picturesend to plainend (plain.cpp): 0, or -1 with syserr set. */
int16_t plainrows(int16_t fd, int16_t lines);

/* The colours the palette registers hold, between residentend and picturesend (machine.cpp). */
void machinecolours(tixel::colourtable &colours);

/* The monitor's part, from shownstart to shownend (shownrows.cpp), behind INT 18h's hook (hooks.S). */
int16_t shownrows(int16_t fd, int16_t lines);

/*
 * The dump (dump.S): dumpscreen of the text layer INT 18h's hook keeps, its
 * front from dumpfrontstart to dumpfrontend, over what the pictures call,
 * its rest from dumpstart to dumpend, behind the hook.
 */
int16_t dumprows(int16_t fd, int16_t lines);

extern "C" {

/* The handlers and what they keep (hooks.S). */
void int09(), int1b(), int21(), int28(), int0a(), int23(), int24(), int18();
extern uint32_t old09, old1b, old21, old28, old0a, old18, indos;
extern uint8_t critical, pending, busy;
/* 0 once INT 18h has turned the text layer off, 1 once on again; 1 at load, as it is taken to be. */
extern bool textshown;
/* What the last INT 18h AH 0Eh gave in DX: the text layer's start, a byte of its memory; 0 at load. */
extern uint16_t textstart;
extern char picturesend[], plainend[], trackedstart[], trackedimage[], trackedend[], shownstart[],
    shownimage[], shownend[], dumpfrontstart[], dumpfrontimage[], dumpfrontend[], dumpstart[], dumpimage[],
    dumpend[];
/*
 * The signature a later TIXELR looks for in the block of a resident one:
 * "TIXELR" and the resident part's size in bytes, then, its last byte,
 * tsrflag, 1 once resident (hooks.S lays them out, and fails to assemble
 * when they are longer than the SIGMAX bytes findblock compares).
 */
extern const uint8_t tsrsig[];
extern uint8_t tsrflag;
/* The end of the resident part: its code, its data and its stack. */
extern char residentend[];

/* Stay resident with paras paragraphs, exit code 0; does not return. */
[[noreturn]] void gotsr(uint16_t paras);

/* Called by the handlers: take the capture now, on our stack, with DS and ES ours. */
void capture();
}

/* Interrupt vector at (its number times 4) to our handler; what it held, as segment << 16 | offset. */
uint32_t swapvector(uint16_t at, void (*handler)());

/*
 * The name of file number n without its extension: prefix and 4 digits
 * into name (NAMEMAX bytes), and where the extension goes.  The capture's
 * name keeps the extension the load put behind the digits.
 */
char *numbered(char *name, const char *prefix, uint16_t n);

#endif
