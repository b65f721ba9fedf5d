/*
 * The unit tests' machine: files, streams, planes and DOS memory held in
 * memory, with failures that a test can script.
 */
#ifndef PLATFORM_FAKE_FAKE_H
#define PLATFORM_FAKE_FAKE_H

#include <stdint.h>

#include <map>
#include <string>
#include <vector>

#include "io/indicator.h"

namespace fake
{

using bytes = std::vector<uint8_t>;

extern std::map<std::string, bytes> files; /* the disk: name to contents */
extern std::string out, err;               /* what reached standard output and error, "\n" for a newline */
extern uint8_t planes[4][32768];           /* A800h, B000h, B800h, E000h */
extern bytes memory;                       /* DOS memory from segment 0 on; farread fails past its end */
extern bytes font;                         /* the character generator, laid out as a font file */
extern bool fourth;                        /* plane E000h is there: 16-colour mode */
extern uint16_t firstmcb;                  /* what mcbfirst answers */
/*
 * DOS's upper memory link: the control block at segment upper (0: a DOS
 * without upper memory) is of type Z, the last, while they are out of the
 * chain, and M while linked is true, as DOS switches it.
 */
extern uint16_t upper;
extern bool linked;
extern std::vector<std::pair<uint16_t, uint8_t>> ports; /* every port write, in order */
/* The pages asked for: each showpage()'s page and cpupage()'s back (which showpage() gives as -1), in order.
 */
extern std::vector<int16_t> pages;
/*
 * What a port read gives: inports by port, port 9A0h's readback by the
 * index last written to it in readback; FFh for every port and index
 * not in them, as from ports a machine lacks.
 */
extern std::map<uint16_t, uint8_t> inports;
extern std::map<uint8_t, uint8_t> readback;
/*
 * The 16-colour palette's levels where a test gives them, blue, green and
 * red of each of the 16 entries: what ports AEh, AAh and ACh read for the
 * entry last written to port A8h, or for the one port A8h reads before
 * any; empty, inports for them too.
 */
extern bytes levels;
/* A program flips the page on display all the time: each read of port A4h finds the other page. */
extern bool flipping;
/*
 * The 256-colour mode's VRAM, both pages (512 KiB when a test gives it;
 * a read past its end aborts), and its palette as colour-table entries.
 */
extern bytes vram;
extern uint8_t palette[256 * 4];

/* Every raw write issued, with the bytes it was given. */
extern std::vector<bytes> writes;
/* Every seek that succeeded: how many raw writes came before it, and the place it went to. */
extern std::vector<std::pair<size_t, int32_t>> seeks;

/*
 * Scripted outcomes of the raw writes, by their number from 0: a value of
 * 0 or more writes only that many bytes, a negative one fails and sets the
 * indicator to minus the value (-tixel::DENIED: access denied).  Writes
 * without an entry succeed whole.
 */
extern std::map<size_t, int32_t> writefail;

extern long readfail;      /* when 0 or more, the read request of that number from 0 fails */
extern int16_t createfail; /* when not 0, dcreate fails with this indicator */
extern int16_t seekfail;   /* when not 0, dseek fails with this indicator */
extern int16_t closefail;  /* when not 0, dclose fails with this indicator */
extern bool streaming;     /* every file written is a pipe: streamed() says so, and dseek fails */

/*
 * Empty disk, streams, planes and memory, no failures, the indicator 0 and
 * the first handle DOS gives a program.
 */
void reset();

} // namespace fake

#endif
