/*
 * The cases on which each assembly routine of the DOS programs is held to
 * its C++ twin: TWINS.COM (tests/dos/twins.cpp) runs the assembly on them
 * under DOSBox, tests/twins/oracle.cpp the C++ on the same cases over the
 * fake machine, and each writes a record of what came out.  Both build a
 * case from its number alone, by the same arithmetic in 32 bits, and every
 * byte the fake machine serves (planes, VRAM, text memory, glyphs) is a hash
 * of where it lies, so that neither side has to hold a whole screen.
 *
 * Freestanding: for the 16-bit DOS program as for the host.
 */
#ifndef TESTS_TWINS_CASES_H
#define TESTS_TWINS_CASES_H

#include <stdint.h>

#include "bitmap/screen256.h"
#include "capture/capture.h"
#include "dump/dump.h"
#include "io/pc98.h"
#include "platform/fontfile.h"
#include "shown/shown.h"
#include "shown/textline.h"

namespace twins
{

using tixel::cell;
using tixel::monitor;
using tixel::rect;

/* The routines, in the order they are run and judged: a routine's callees come before it. */
enum routine : uint8_t {
    PACKROW,
    SPREADROW,
    TEXTLINE,
    DRAWLINE,
    SHOWN,
    SHOWN256,
    PICTURE256,
    TIXEL,
    SCREEN256,
    DUMP
};
constexpr int16_t ROUTINES = 10;
constexpr uint16_t CASES[ROUTINES] = {300, 200, 600, 200, 16, 10, 60, 24, 200, 24};

inline uint32_t mix(uint32_t x)
{
    x ^= x >> 16;
    x *= 0x7FEB352DU;
    x ^= x >> 15;
    x *= 0x846CA68BU;
    x ^= x >> 16;
    return x;
}

/* The byte of a kind of memory at place where, for seed. */
inline uint8_t hashbyte(uint32_t seed, uint32_t kind, uint32_t where)
{
    return (uint8_t)(mix(mix(seed ^ kind) + where) >> 8);
}

/* xorshift32: the same stream of numbers on both sides. */
struct rng {
    uint32_t s;
    uint32_t next()
    {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return s;
    }
    uint8_t byte()
    {
        return (uint8_t)(next() >> 12);
    }
    uint16_t below(uint16_t n)
    {
        return (uint16_t)((next() >> 8) % n);
    }
    bool coin()
    {
        return next() >> 20 & 1;
    }
    void fill(uint8_t *p, uint16_t n)
    {
        for (uint16_t i = 0; i < n; i++)
            p[i] = byte();
    }
};

/* A case's generator, from its routine and number. */
inline rng start(routine r, uint16_t k)
{
    rng g = {mix(((uint32_t)r << 16 | k) + 0x9E3779B9U) | 1};
    for (int16_t i = 0; i < 4; i++)
        g.next();
    return g;
}

/* Text colour t's entry as the caller hands it over: blue, green, red, 0, each level 0 or 255. */
constexpr uint8_t textlevel(int16_t t, int16_t c)
{
    return c == 0 ? (t & 1 ? 255 : 0) : c == 1 ? (t & 4 ? 255 : 0) : c == 2 ? (t & 2 ? 255 : 0) : 0;
}

/*
 * The fake machine of a case.  The planes, the text memory and the VRAM
 * hash their bytes from seed; a VRAM byte is base plus its hash's bits at
 * mask, so that a picture uses a part of the palette alone.  The glyphs
 * are one font for all cases.
 */
struct machine {
    uint32_t seed;
    uint8_t vrambase, vrammask;
    uint8_t shownpage;                  /* what port A4h reads */
    uint8_t regtest;                    /* E000h:0100h */
    uint8_t read256, read480, scanrate; /* port 9A0h's readbacks of indices 0Ah and 0Dh, port 9A8h */
    int16_t failat;                     /* the number of the raw write that fails, from 0; -1 for none */
    uint8_t palette[tixel::COLOURS256 * 4];
    /*
     * Plane E000h there; what the 16-colour palette's index port reads, its
     * levels those of the first 16 entries of palette; the text memory's
     * code bytes kept to codemask and set in codebits, so that codes repeat
     * (all the dump's cases set them; every other's are FFh, 0).
     */
    bool fourth;
    uint8_t palindex, codemask, codebits;
};

constexpr uint32_t PLANEKIND = 0x504C, TEXTKIND = 0x5458, VRAMKIND = 0x5652, GLYPHKIND = 0x4647;

inline uint8_t planebyte(const machine &mc, int16_t plane, uint16_t ofs)
{
    return hashbyte(mc.seed, PLANEKIND, (uint32_t)plane << 16 | ofs);
}

/* The text memory at linear address at: half the code words one-byte codes, to draw glyphs of both kinds. */
inline uint8_t textbyte(const machine &mc, uint32_t at)
{
    const uint8_t b = hashbyte(mc.seed, TEXTKIND, at);
    const bool code = at < (uint32_t)ATTRSEG * 16;
    return code && at & 1 && b & 0x40 ? 0 : code ? (uint8_t)((b & mc.codemask) | mc.codebits) : b;
}

/* A 16-colour palette register's level: of the entry selected, blue, green or red (0 to 2). */
inline uint8_t palettelevel(const machine &mc, uint8_t entry, int16_t c)
{
    return mc.palette[4 * (entry & 15) + c];
}

inline uint8_t vrambyte(const machine &mc, uint32_t at)
{
    return (uint8_t)(mc.vrambase + (hashbyte(mc.seed, VRAMKIND, at) & mc.vrammask));
}

/* The character generator's byte of a code word's line, from the font file the Linux program reads. */
inline uint8_t glyphbyte(int32_t fontat)
{
    return hashbyte(0, GLYPHKIND, (uint32_t)fontat);
}

inline uint8_t glyph(uint16_t code, uint8_t line)
{
    const int32_t at = tixel::fontofs(code, line);
    return at < 0 ? 0 : glyphbyte(at);
}

/* One of the values a port gives that the rules tell apart: bit 0 and bit 7 each set or clear, or no port. */
inline uint8_t portvalue(rng &g)
{
    static const uint8_t values[] = {0x00, 0x01, 0x81, 0xFF, 0x03, 0x80};
    return values[g.below(sizeof values)];
}

inline void makemachine(rng &g, machine &mc, uint16_t writes)
{
    static const uint8_t masks[] = {0x07, 0x3F, 0x7F, 0xFF};

    mc.seed = g.next();
    mc.vrambase = g.byte();
    mc.vrammask = masks[g.below(4)];
    mc.shownpage = portvalue(g);
    if (g.coin())
        mc.shownpage = g.coin();
    mc.regtest = g.coin() ? 0 : portvalue(g);
    mc.read256 = portvalue(g);
    mc.read480 = portvalue(g);
    mc.scanrate = portvalue(g);
    mc.failat = (int16_t)(g.below(3) == 0 ? g.below(writes) : -1);
    mc.fourth = true;
    mc.palindex = 0xFF;
    mc.codemask = 0xFF;
    mc.codebits = 0;
    /* Some entries exactly a text colour, others near one, the rest anything. */
    for (int16_t e = 0; e < tixel::COLOURS256; e++) {
        uint8_t *p = &mc.palette[4 * e];
        const uint16_t kind = g.below(8);
        const int16_t t = (int16_t)g.below(tixel::TEXTCOLOURS);
        for (int16_t c = 0; c < 3; c++)
            p[c] = kind == 0   ? textlevel(t, c)
                   : kind == 1 ? (uint8_t)(textlevel(t, c) ^ g.below(4))
                               : g.byte();
        p[3] = 0;
    }
}

/* Text rows of every height, simple graphics or lines, 80 columns or 40, any ink. */
inline monitor makemonitor(rng &g)
{
    static const uint8_t rowlines[] = {16, 20, 19, 24};
    monitor m;

    m.rowlines = rowlines[g.below(4)];
    m.simple = g.coin();
    m.cols40 = g.below(4) == 0;
    m.graphics = g.below(5) != 0;
    m.lines = (tixel::graphlines)g.below(4);
    m.text = g.below(4) != 0;
    m.fourth = g.coin();
    m.page = (uint8_t)g.below(3);
    m.start = (uint16_t)g.next();
    for (int16_t t = 0; t < tixel::TEXTCOLOURS; t++)
        m.ink[t] = g.byte();
    m.colours256 = g.below(3) == 0;
    m.height = tixel::SCREENH;
    /* 480 lines are the 256-colour mode's alone, which shows banks 0 to 9 whatever the page register reads.
     */
    if (m.colours256 && g.coin()) {
        m.height = tixel::TALLESTH;
        m.page = 0;
    }
    return m;
}

/* A row of cells: one-byte codes and two-byte ones, every attribute, right halves among them. */
inline void makecells(rng &g, cell *cells)
{
    for (int16_t c = 0; c < ROWCELLS; c++) {
        const uint8_t lo = g.byte();
        cells[c].code = (uint16_t)(g.coin() ? lo : g.next() & 0xFFFF);
        cells[c].attr = g.byte();
    }
}

/* A rectangle of a screen of lines lines, as the region option makes them: its left edge on a byte. */
inline rect makerect(rng &g, int16_t lines)
{
    rect r;
    const bool whole = g.below(4) == 0;

    r.x1 = whole ? 0 : (int16_t)(8 * g.below(80));
    r.width = whole ? tixel::SCREENW : (int16_t)(1 + g.below((uint16_t)(tixel::SCREENW - r.x1)));
    r.y1 = whole ? 0 : (int16_t)g.below((uint16_t)lines);
    r.lines = whole ? lines : (int16_t)(1 + g.below((uint16_t)(lines - r.y1)));
    return r;
}

/* The handle the routines write to: the first DOS gives a program, as the oracle's fake does. */
constexpr int16_t FD = 5;

/* A seek of the file written, in the record where it came among the writes, with where it went. */
constexpr uint8_t SEEKED = 0x5E;

/* The pages asked for that a record holds: the first line's, shown and put back. */
constexpr uint16_t PAGESLOGGED = 2;

/* FNV-1a, for the bytes of each write. */
inline uint32_t fnv(const uint8_t *p, uint16_t n)
{
    uint32_t h = 0x811C9DC5U;
    for (uint16_t i = 0; i < n; i++)
        h = (h ^ p[i]) * 0x01000193U;
    return h;
}

/*
 * What a case's record holds: its routine, its number and the length of
 * what follows, the routine's output.  A record keeps room at its end for
 * what comes after the writes (the result, the ports and pages logged):
 * writes and seeks past what fits before it fold into one hash, and their
 * count, which the record gets once the routine is back (folded).
 */
constexpr uint16_t RECORDHEAD = 5;
constexpr uint16_t RECORDMAX = 4096;
constexpr uint16_t RECORDTAIL = 80;
constexpr uint8_t FOLDED = 0xF0;

/* A record being written: bytes appended, each write of a picture as its length and hash. */
struct record {
    uint8_t bytes[RECORDMAX];
    uint16_t n, folds;
    uint32_t fold;
    bool full;

    void begin(routine r, uint16_t k)
    {
        n = folds = 0;
        fold = 0x811C9DC5U;
        full = false;
        put(r);
        put16(k);
        put16(0);
    }
    void put(uint8_t b)
    {
        if (n < RECORDMAX)
            bytes[n++] = b;
        else
            full = true;
    }
    void put16(uint16_t w)
    {
        put((uint8_t)w);
        put((uint8_t)(w >> 8));
    }
    void put32(uint32_t w)
    {
        put16((uint16_t)w);
        put16((uint16_t)(w >> 16));
    }
    void putn(const void *p, uint16_t count)
    {
        for (uint16_t i = 0; i < count; i++)
            put(((const uint8_t *)p)[i]);
    }
    /* A write or a seek: its tag (a write's length) and value (its bytes' hash, the seek's place). */
    void event(uint16_t tag, uint32_t value)
    {
        if (folds || n + 6 > RECORDMAX - RECORDTAIL) {
            const uint8_t b[6] = {(uint8_t)tag,          (uint8_t)(tag >> 8),    (uint8_t)value,
                                  (uint8_t)(value >> 8), (uint8_t)(value >> 16), (uint8_t)(value >> 24)};
            for (uint8_t x : b)
                fold = (fold ^ x) * 0x01000193U;
            folds++;
            return;
        }
        put16(tag);
        put32(value);
    }
    void write(const void *p, uint16_t count)
    {
        event(count, fnv((const uint8_t *)p, count));
    }
    void seek(uint32_t to)
    {
        event(0xFF00 | SEEKED, to);
    }
    void folded()
    {
        if (!folds)
            return;
        put(FOLDED);
        put16(folds);
        put32(fold);
    }
    void end()
    {
        const uint16_t body = (uint16_t)(n - RECORDHEAD);
        bytes[3] = (uint8_t)body;
        bytes[4] = (uint8_t)(body >> 8);
    }
};

/* The inputs of each kind of case, built the same on both sides. */
struct rowcase {
    uint8_t line[tixel::SCREENW];
};

struct linecase {
    monitor m;
    int16_t y;
    uint8_t cg[3]; /* what the character generator was told last, by whatever drew before */
    cell cells[ROWCELLS];
    uint8_t out[tixel::SCREENW];
    machine mc;
};

inline void makerow(routine r, uint16_t k, rowcase &c)
{
    rng g = start(r, k);
    g.fill(c.line, sizeof c.line);
}

inline void makeline(routine r, uint16_t k, linecase &c)
{
    rng g = start(r, k);
    c.m = makemonitor(g);
    c.y = (int16_t)g.below((uint16_t)c.m.height);
    g.fill(c.cg, sizeof c.cg);
    makecells(g, c.cells);
    g.fill(c.out, sizeof c.out);
    makemachine(g, c.mc, 1);
}

struct picturecase {
    monitor m;
    uint8_t cg[3]; /* what the character generator was told last, by whatever drew before */
    uint8_t text[tixel::TEXTCOLOURS * 4];
    uint8_t line[tixel::SCREENW];
    machine mc;
};

/* The picture the monitor shows: of planes (shown) or of a 256-colour screen (shown256). */
inline void makepicture(routine r, uint16_t k, picturecase &c)
{
    rng g = start(r, k);
    c.m = makemonitor(g);
    if (r == SHOWN256) {
        /* The monitor as a loader makes it, before the picture makes its text rows as high as they are. */
        c.m.rowlines = (uint8_t)(g.coin() ? 16 : 20);
        c.m.colours256 = false;
        c.m.page = (uint8_t)g.below(3);
        c.m.height = g.coin() ? tixel::TALLESTH : tixel::SCREENH;
    }
    /*
     * The first pictures of planes with text, in pairs: one whose last row
     * read begins in the text memory's first 256 bytes, then one whose first
     * row begins at byte 0, or 1, which is byte 0 too.  The loop marks "no
     * row read yet" in the low byte of where the last began, which must tell
     * the first row from the last picture's all the same.
     */
    if (r == SHOWN && k < 8) {
        const uint16_t bottom = (uint16_t)((tixel::SCREENH - 1) / c.m.rowlines * 2 * ROWCELLS);
        c.m.text = true;
        c.m.colours256 = false;
        c.m.height = tixel::SCREENH;
        c.m.start = k % 2 == 0 ? g.byte() : (uint16_t)((k / 2 % 2 - bottom) & (2 * TEXTCELLS - 1));
    }
    /* Drawn as the cases were when the picture took a 4-bit header's fields: those bytes, the first three the
     * CG's. */
    g.fill(c.cg, sizeof c.cg);
    for (int16_t t = 0; t < tixel::TEXTCOLOURS; t++)
        for (int16_t i = 0; i < 4; i++)
            c.text[4 * t + i] = textlevel(t, i);
    g.fill(c.line, sizeof c.line);
    makemachine(g, c.mc, (uint16_t)(c.m.height + 3));
}

struct capturecase {
    rect r;
    int16_t lines;
    uint8_t buf[tixel::SCREENW];
    machine mc;
};

/* A rectangle of the 256-colour screen (picture256) or of the planes (tixel). */
inline void makecapture(routine r, uint16_t k, capturecase &c)
{
    rng g = start(r, k);
    c.lines = r == PICTURE256 && g.coin() ? tixel::TALLESTH : tixel::SCREENH;
    c.r = makerect(g, c.lines);
    g.fill(c.buf, sizeof c.buf);
    makemachine(g, c.mc, (uint16_t)(c.r.lines + 2));
}

/*
 * A dump of a screen of planes (lines 0) or of a 256-colour one, the text
 * layer anywhere in its memory, its codes of every sort: all apart, few
 * and colliding in the table of those seen, FFFFh among them.
 */
struct dumpcase {
    int16_t lines;
    tixel::textlayer t;
    machine mc;
};

inline void makedump(routine r, uint16_t k, dumpcase &c)
{
    static const int16_t lines[] = {0, 0, tixel::SCREENH, tixel::TALLESTH};
    static const uint8_t masks[][2] = {{0xFF, 0x00}, {0x3F, 0x00}, {0x07, 0x20}, {0x01, 0xFE}};
    static const uint8_t indices[] = {0x00, 0x07, 0x0F, 0x10, 0xFF};
    rng g = start(r, k);

    c.lines = lines[g.below(4)];
    c.t.start = (uint16_t)g.next();
    c.t.shown = g.coin();
    makemachine(g, c.mc, 640);
    c.mc.fourth = g.below(4) != 0;
    c.mc.palindex = indices[g.below(sizeof indices)];
    const uint16_t m = g.below(4);
    c.mc.codemask = masks[m][0];
    c.mc.codebits = masks[m][1];
}

inline void makescreen(routine r, uint16_t k, machine &mc)
{
    rng g = start(r, k);
    makemachine(g, mc, 1);
}

/*
 * Case k of routine r, through the routine as the side links it (the
 * assembly in TWINS.COM, the C++ twin in the oracle), into rec.  The side
 * sets its fake machine up as the case's (ready, with what the character
 * generator was last told), adds the raw writes and the seeks among them
 * once the routine is back where it did not log them as they came
 * (written), and ends the record
 * with the port writes and the pages asked for (ports).
 */
template <class side>
void run(routine r, uint16_t k, record &rec)
{
    static rowcase row;
    static linecase line;
    static picturecase picture;
    static capturecase capture;
    static machine screen;
    static dumpcase dump;

    rec.begin(r, k);
    switch (r) {
    case PACKROW:
    case SPREADROW:
        makerow(r, k, row);
        if (r == PACKROW) {
            tixel::packrow(row.line, row.line + tixel::SCREENW / 2);
            rec.putn(row.line + tixel::SCREENW / 2, tixel::SCREENW / 2);
        } else {
            tixel::spreadrow(row.line);
            rec.putn(row.line, tixel::SCREENW);
        }
        break;
    case TEXTLINE:
    case DRAWLINE:
        makeline(r, k, line);
        side::ready(r, line.mc, line.cg);
        __builtin_memcpy(tixel::cells, line.cells, sizeof line.cells);
        if (r == TEXTLINE)
            tixel::textline(line.m, line.y, line.out);
        else
            tixel::drawline(line.m, line.y, line.out);
        rec.putn(line.out, sizeof line.out);
        break;
    case SHOWN:
    case SHOWN256: {
        makepicture(r, k, picture);
        side::ready(r, picture.mc, picture.cg);
        monitor m = picture.m;
        const int16_t result = r == SHOWN ? tixel::shown(FD, m, picture.line)
                                          : tixel::shown256(FD, m, picture.line, picture.text);
        side::written();
        rec.folded();
        rec.put16((uint16_t)result);
        /* What the 256-colour picture tells its caller: the text colours' entries. */
        if (r == SHOWN256)
            rec.putn(m.ink, sizeof m.ink);
        break;
    }
    case PICTURE256:
    case TIXEL: {
        makecapture(r, k, capture);
        side::ready(r, capture.mc, nullptr);
        const int16_t result = r == PICTURE256 ? tixel::picture256(FD, capture.r, capture.buf, capture.lines)
                                               : tixel::tixel(FD, capture.r);
        side::written();
        rec.folded();
        rec.put16((uint16_t)result);
        break;
    }
    case SCREEN256:
        makescreen(r, k, screen);
        side::ready(r, screen, nullptr);
        rec.put16((uint16_t)tixel::screen256());
        break;
    case DUMP: {
        makedump(r, k, dump);
        side::ready(r, dump.mc, nullptr);
        const int16_t result = tixel::dumpscreen(FD, dump.lines, dump.t);
        side::written();
        rec.folded();
        rec.put16((uint16_t)result);
        break;
    }
    }
    side::ports();
    rec.end();
}

} // namespace twins

#endif
