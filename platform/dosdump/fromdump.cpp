/*
 * TIXELD's PC-98: io/hardware.h served from the dump being drawn, which
 * stays open and is read as the pictures ask (dump/serve.cpp says which
 * bytes), the planes' and the 256-colour page's lines, the palette, each
 * glyph.  What is small enough is held, outside our segment, whose 64 KiB
 * the code and the capture's buffers fill: the text layer, 16 KiB, and
 * the glyph index, a hash of the text layer's code words to where each
 * one's glyph lies in the file.  A small cache keeps the glyphs last
 * read, so that a row's 16 lines mostly read each of its glyphs once.
 */
#include "dump/dump.h"
#include "io/io.h"
#include "io/pc98.h"
#include "io/platform.h"
#include "platform/dos/int21.h"
#include "platform/dos/ports.h"

/* The segment behind our stack, from the PSP's (platform/dosdump/tixeld.ld). */
extern char farbase[];

namespace tixel
{

/*
 * The far memory, the segment behind the stack: the text layer, then the
 * index of SLOTS slots, each the code word and the file offset of its
 * glyph's lines; a slot's offset is EMPTY where it holds no code, NONE
 * for a code of the text layer the dump has no glyph for.  The text
 * layer has 4,096 code words, so the index is never more than half full.
 */
constexpr uint16_t TEXTPARAS = DUMPTEXT / 16;
constexpr uint16_t SLOTS = 8192, SLOTBYTES = 6;
static_assert(TEXTPARAS + SLOTS * SLOTBYTES / 16 <= 0x1000, "the segment tixeld.ld keeps");
constexpr uint32_t EMPTY = 0xFFFFFFFF, NONE = 0;

static uint16_t textseg()
{
    return (uint16_t)(ourseg() + (uint16_t)(uintptr_t)farbase);
}

static uint16_t slotseg()
{
    return (uint16_t)(textseg() + TEXTPARAS);
}

static int16_t fd = -1;
static dumpinfo dump;
static uint8_t modeindex;

/* The glyphs last read: each its code word, and its 32 bytes of lines; held marks a slot filled. */
constexpr int16_t CACHED = 64;
static struct {
    bool held, none;
    uint16_t code;
    uint8_t lines[2 * DUMPHALF];
} cache[CACHED];

/* n bytes at at into dst: whether all were there to read, syserr set where not. */
static bool readat(uint32_t at, uint8_t *dst, uint16_t n)
{
    if (dseek(fd, (int32_t)at, seekfrom::start) < 0)
        return false;
    const int32_t r = dreadbuf(fd, dst, n);
    if (r >= 0 && r != n)
        syserr = BADHANDLE; /* shorter than DOS said it was */
    return r == n;
}

void dumpbytes(uint32_t at, uint8_t *dst, uint16_t n)
{
    __builtin_memset(dst, 0, n);
    (void)readat(at, dst, n);
}

void dumptext(uint16_t at, uint8_t *dst, uint16_t n)
{
    farget(textseg(), at, dst, n);
}

/* The index's slot of code, which insert takes when the code is not there yet: -1 where it is not. */
static int16_t slotof(uint16_t code, bool insert)
{
    uint8_t s[SLOTBYTES];

    for (uint16_t h = (uint16_t)((uint16_t)(code * 40503u) >> 3);; h = (uint16_t)((h + 1) % SLOTS)) {
        farget(slotseg(), (uint16_t)(h * SLOTBYTES), s, SLOTBYTES);
        const uint32_t at = s[2] | (uint32_t)s[3] << 8 | (uint32_t)s[4] << 16 | (uint32_t)s[5] << 24;
        if (at == EMPTY) {
            if (!insert)
                return -1;
            const uint8_t slot[SLOTBYTES] = {(uint8_t)code, (uint8_t)(code >> 8), 0, 0, 0, 0};
            farput(slotseg(), (uint16_t)(h * SLOTBYTES), slot, SLOTBYTES);
            return (int16_t)h;
        }
        if ((s[0] | s[1] << 8) == code)
            return (int16_t)h;
    }
}

static uint32_t glyphat(int16_t slot)
{
    uint8_t s[4];

    farget(slotseg(), (uint16_t)(slot * SLOTBYTES + 2), s, 4);
    return s[0] | (uint32_t)s[1] << 8 | (uint32_t)s[2] << 16 | (uint32_t)s[3] << 24;
}

const uint8_t *dumpglyph(uint16_t code)
{
    auto &c = cache[(code ^ code >> 7) % CACHED];

    if (!c.held || c.code != code) {
        const int16_t slot = slotof(code, false);
        const uint32_t at = slot < 0 ? NONE : glyphat(slot);
        c.held = true;
        c.code = code;
        c.none = at == NONE;
        if (!c.none)
            dumpbytes(at, c.lines, sizeof c.lines); /* a one-byte code's 16, and what follows them */
    }
    return c.none ? nullptr : c.lines;
}

/* The text layer and the index, from the dump whose header is checked: 0, or -1 when a read failed. */
static int16_t hold()
{
    static const uint8_t empty[16] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                      0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

    if (dseek(fd, (int32_t)dump.textat, seekfrom::start) < 0)
        return -1;
    if (dosreadfar(fd, textseg(), 0, DUMPTEXT) != DUMPTEXT) {
        syserr = BADHANDLE;
        return -1;
    }
    for (uint16_t at = 0; at < SLOTS * SLOTBYTES; at = (uint16_t)(at + sizeof empty))
        farput(slotseg(), at, empty, sizeof empty);
    for (uint16_t at = 0; at < DUMPTEXT / 2; at = (uint16_t)(at + 2)) {
        uint16_t code;
        farget(textseg(), at, &code, 2);
        (void)slotof(code, true);
    }
    for (auto &c : cache)
        c.held = false;
    return 0;
}

/* Record where code's glyph lies, when the text layer has the code and no entry came for it before. */
static void found(uint16_t code, uint32_t at)
{
    const int16_t slot = slotof(code, false);

    if (slot >= 0 && glyphat(slot) == NONE) {
        const uint8_t a[4] = {(uint8_t)at, (uint8_t)(at >> 8), (uint8_t)(at >> 16), (uint8_t)(at >> 24)};
        farput(slotseg(), (uint16_t)(slot * SLOTBYTES + 2), a, 4);
    }
}

int16_t dumpready(const char *name, dumpinfo &info)
{
    static uint8_t hdr[DUMPHDR];
    const char *wrong = nullptr;

    if (fd >= 0)
        (void)dclose(fd);
    fd = openname(name, "", dopen);
    if (fd < 0)
        return -1;
    const int32_t size = dseek(fd, 0, seekfrom::end);
    __builtin_memset(hdr, 0, sizeof hdr);
    bool read = size >= 0 && readat(0, hdr, size < DUMPHDR ? (uint16_t)size : DUMPHDR);
    if (read && (wrong = dumpcheck(hdr, (uint32_t)size, dump)) == nullptr) {
        read = readat(dump.palat, dump.regs, DUMPPAL16) && hold() == 0;
        if (read)
            wrong = walkglyphs(dump, found);
    }
    if (read && !wrong) {
        info = dump;
        return 0;
    }
    if (read)
        report(name, wrong);
    else
        report(name); /* the read that failed */
    (void)dclose(fd);
    fd = -1;
    return -1;
}

int16_t screenready()
{
    return 0;
}

int16_t textready()
{
    return 0; /* a dump brings its own glyphs */
}

void portout(uint16_t port, uint8_t value)
{
    if (port == MODEREAD)
        modeindex = value;
}

uint8_t portin(uint16_t port)
{
    return dumpport(dump, port, modeindex);
}

void planeread(uint16_t seg, uint16_t ofs, uint8_t *dst)
{
    dumpplane(dump, seg, ofs, dst);
}

bool fourthplane()
{
    return dump.flags & DUMPFOURTH;
}

int16_t screenread(uint16_t seg, uint16_t ofs, uint8_t *dst, uint16_t n)
{
    return dumpmemory(dump, seg, ofs, dst, n);
}

uint8_t glyphline(uint16_t code, uint8_t line)
{
    return dumpglyphline(code, line);
}

void vramread(uint32_t at, uint8_t *dst, uint16_t n)
{
    dumpvram(dump, at, dst, n);
}

void vrampalette(uint8_t *entries, int16_t half)
{
    dumppalette(dump, entries, half);
}

} // namespace tixel
