/*
 * A dump: what TIXELR copies of the screen at COPY with -d, so that the
 * picture is drawn afterwards, when the program in the foreground no
 * longer waits for it.  It holds everything any of TIXELR's pictures is
 * drawn from, and nothing else, as one file:
 *
 *   the header       DUMPHDR bytes: the format's name and version, the
 *                    screen's state as TIXELR knows it, and every size
 *   the palette      the 16-colour registers as read (the index register,
 *                    then blue, green and red of each entry), or the
 *                    256-colour mode's 256 entries (blue, green, red, 0)
 *   the text layer   its memory: 8 KiB of code words from A000h:0, then
 *                    8 KiB of attributes from A200h:0
 *   the graphics     the page on display: the four planes, 32,000 bytes
 *                    each (a missing fourth as the window read), or the
 *                    256-colour page's lines, 640 bytes each
 *   the glyphs       each code word the text layer's rows may draw: the
 *                    word, then its 16 lines from the character generator
 *                    (CGLEFT set), and for a two-byte code the 16 lines of
 *                    its right half after them
 *
 * Every number is little-endian.  Definitions for the preprocessor too,
 * so that TIXELR's assembly takes the layout from here.
 */
#ifndef DUMP_DUMP_H
#define DUMP_DUMP_H

/* The header's fields, by offset. */
#define DUMPMAGIC 0     /* "TIXDMP" */
#define DUMPVERSION 6   /* 1 */
#define DUMPFLAGS 7     /* DUMP256, DUMPFOURTH, DUMPTEXTON */
#define DUMPTEXTMODE 8  /* the BIOS's text mode byte, 0:053Ch */
#define DUMPGRAPHMODE 9 /* its graphics mode byte, 0:054Ch */
#define DUMPLINEMODE 10 /* its line mode, 0:0597h */
#define DUMPPAGE 11     /* the page on display, 0 or 1, above 1 where the page registers do not read back */
#define DUMPLINES 12    /* the screen's lines: 400, or 480 on a 256-colour screen */
#define DUMPSTART 14    /* where the text layer starts, as INT 18h AH=0Eh last set it */
#define DUMPPALBYTES 16 /* the palette's bytes */
#define DUMPTEXTBYTES 18
#define DUMPGRAPHBYTES 20 /* 32 bits */
#define DUMPGLYPHS 24     /* the glyphs' count */
#define DUMPGLYPHBYTES 26 /* 32 bits */
#define DUMPSIZE 30       /* 32 bits: the whole file */
#define DUMPHDR 34

#define DUMPFORMAT 1
/* The flags: a 256-colour screen; plane E000h there (16-colour mode); the text layer shown. */
#define DUMP256 0x01
#define DUMPFOURTH 0x02
#define DUMPTEXTON 0x04

/* The 16-colour palette's bytes: the index register, then blue, green and red of each of the 16. */
#define DUMPPAL16 49
#define DUMPPAL256 1024
#define DUMPTEXT 16384
#define DUMPPLANES 128000
/* A glyph's bytes after its code word: one half, or both halves of a two-byte code. */
#define DUMPHALF 16

/*
 * How a dump is taken (dump/take.cpp, and TIXELR's tixelr/dump.S): a
 * write a chunk, the text memory's a part of it, every other a line of
 * the screen, the buffer TIXELR has; the glyphs of the rows of a screen
 * from the text start, and at 480 lines of those of the second display
 * area from the memory's start; the codes the table of those seen holds
 * at most, of its 256 slots.
 */
#define DUMPCHUNK 640
#define DUMPTEXTCHUNK 512
#define DUMPROWS 26
#define DUMPAREA2 6
#define DUMPSEEN 200

#ifndef __ASSEMBLER__

#include <stdint.h>

#include "io/io.h"

namespace tixel
{

/*
 * What TIXELR's INT 18h hook keeps of the text layer, which nothing reads
 * back, laid out as the hook keeps it: where the layer starts, and 1 while
 * it is shown.
 */
struct textlayer {
    uint16_t start;
    uint8_t shown;
} __attribute__((packed));

/*
 * Dump the screen into the file fd: the planes, or with lines (400 or
 * 480, as screen256() answers) a 256-colour screen; 0, or -1 with syserr
 * set.  The header goes first as far as it is known, and again once the
 * glyphs are counted, after a seek to the file's start.
 */
int16_t dumpscreen(int16_t fd, int16_t lines, const textlayer &t);

/* What a dump's header says, read and checked, with its 16-colour palette's bytes. */
struct dumpinfo {
    uint8_t flags, textmode, graphmode, linemode, page;
    int16_t lines;
    uint16_t start, glyphs;
    /* Where each part begins in the file, and the glyphs' bytes. */
    uint32_t palat, textat, graphat, glyphat, glyphbytes;
    uint8_t regs[DUMPPAL16];
};

/*
 * Check the DUMPHDR bytes of hdr against the length of the file they
 * begin: 0 and info filled in (but regs), or the text saying what is
 * wrong.  Every size must be the one the screen's state gives, and the
 * parts must make up the file exactly.
 */
const char *dumpcheck(const uint8_t *hdr, uint32_t filesize, dumpinfo &info);

/* The bytes of the glyph entry at glyphs with left bytes of the part from it on: 0 where it runs past. */
uint16_t glyphentry(const uint8_t *glyphs, uint32_t left);

/*
 * The screen served from a dump, by the platform that draws one
 * (io/hardware.h's dumpready): the platform holds the dump open and
 * gives its bytes, these say which bytes each read of the hardware gets
 * (dump/serve.cpp), so that every platform draws a dump alike.
 *
 * The platform's: n bytes of the dump from byte at of its file into dst,
 * 0 for any it cannot read; the text layer's bytes from byte at of its
 * part (below DUMPTEXT), which it keeps at hand; and the lines of the
 * glyph of code, the entry's bytes behind its code word (left half, then
 * a two-byte code's right), or null where the dump has none.
 */
void dumpbytes(uint32_t at, uint8_t *dst, uint16_t n);
void dumptext(uint16_t at, uint8_t *dst, uint16_t n);
const uint8_t *dumpglyph(uint16_t code);

/*
 * Walk the glyphs' part, an entry at a time through dumpbytes: found(code,
 * at) for each, at the file offset of its lines, in the file's order (of
 * a code given twice the first counts).  0 when the entries make up the
 * part exactly and there are info.glyphs of them, else the text saying so.
 */
const char *walkglyphs(const dumpinfo &info, void (*found)(uint16_t code, uint32_t at));

/*
 * The hardware's answers from the dump of info: a plane line (planeread),
 * the 256-colour VRAM (vramread) and palette (vrampalette), the machine's
 * memory (screenread: the text layer, the BIOS's mode bytes, the
 * 256-colour registers' byte; 0 elsewhere in the first MiB), a port read
 * after index was written to MODEREAD (portin), a glyph's line (glyphline).
 */
void dumpplane(const dumpinfo &info, uint16_t seg, uint16_t ofs, uint8_t *dst);
void dumpvram(const dumpinfo &info, uint32_t at, uint8_t *dst, uint16_t n);
void dumppalette(const dumpinfo &info, uint8_t *entries, int16_t half);
int16_t dumpmemory(const dumpinfo &info, uint16_t seg, uint16_t ofs, uint8_t *dst, uint16_t n);
uint8_t dumpport(const dumpinfo &info, uint16_t port, uint8_t index);
uint8_t dumpglyphline(uint16_t code, uint8_t line);

} // namespace tixel

#endif

#endif
