#include "platform/fake/fake.h"
#include "io/io.h"

#include <stdlib.h>
#include <string.h>

#include <set>

#include "io/pc98.h"
#include "io/platform.h"
#include "platform/fontfile.h"

namespace fake
{

std::map<std::string, bytes> files;
std::string out, err;
uint8_t planes[4][32768];
bytes memory;
bytes font;
bool fourth;
uint16_t firstmcb, upper;
bool linked;
std::vector<std::pair<uint16_t, uint8_t>> ports;
std::vector<int16_t> pages;
std::map<uint16_t, uint8_t> inports;
bool flipping;
std::map<uint8_t, uint8_t> readback;
bytes levels;
bytes vram;
uint8_t palette[256 * 4];
std::vector<bytes> writes;
std::vector<std::pair<size_t, int32_t>> seeks;
std::map<size_t, int32_t> writefail;
long readfail;
static long reads;
int16_t createfail, seekfail, closefail;
bool streaming;

/* An open file: its name and position; for reading, a handle that was opened with dopen. */
struct handle {
    std::string name;
    size_t pos;
    bool reading;
};
static std::map<int16_t, handle> open;
static std::set<std::string> read; /* every name opened for reading: the fake spells a file one way only */
static int16_t nextfd;

void reset()
{
    tixel::syserr = tixel::CLEAR; /* the platform's own indicator, as at the start of a program */
    files.clear();
    out.clear();
    err.clear();
    memset(planes, 0, sizeof planes);
    memory.clear();
    font.clear();
    fourth = true;
    firstmcb = upper = 0;
    linked = false;
    ports.clear();
    pages.clear();
    inports.clear();
    readback.clear();
    levels.clear();
    flipping = false;
    vram.clear();
    memset(palette, 0, sizeof palette);
    writes.clear();
    seeks.clear();
    writefail.clear();
    createfail = seekfail = closefail = 0;
    streaming = false;
    readfail = -1;
    reads = 0;
    open.clear();
    read.clear();
    nextfd = 5; /* the first handle DOS gives a program */
}

} // namespace fake

namespace tixel
{

int16_t syserr;

using namespace fake;

int16_t dcreate(const char *name)
{
    for (auto &h : read)
        if (h == name) {
            syserr = INPUTFILE;
            return -1;
        }
    if (createfail) {
        syserr = createfail;
        return -1;
    }
    files[name].clear();
    open[nextfd] = {name, 0, false};
    return nextfd++;
}

int16_t dopen(const char *name)
{
    if (!files.count(name)) {
        syserr = NOTFOUND;
        return -1;
    }
    open[nextfd] = {name, 0, true};
    read.insert(name);
    return nextfd++;
}

int16_t dread(int16_t fd, uint8_t &byte)
{
    // Only reads on an open handle are counted, those at the end of the file included.
    if (!open.count(fd) || reads++ == readfail) {
        syserr = BADHANDLE;
        return -1;
    }
    handle &h = open[fd];
    const bytes &f = files[h.name];
    if (h.pos >= f.size())
        return 0;
    byte = f[h.pos++];
    return 1;
}

int32_t dreadbuf(int16_t fd, void *buf, uint16_t n)
{
    uint16_t got = 0;

    for (int16_t r; got < n && (r = dread(fd, ((uint8_t *)buf)[got])) != 0; got++)
        if (r < 0)
            return -1;
    return got;
}

/* The fake's words are names as they stand, as a shell would hand them over. */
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
    size_t number = writes.size();
    int32_t keep = n;

    // Recorded in full before the checks, so refused and shortened writes appear here too.
    writes.emplace_back(p, p + n);
    if (writefail.count(number)) {
        keep = writefail[number];
        if (keep < 0) {
            syserr = (int16_t)-keep;
            return -1;
        }
        if (keep > n)
            keep = n;
    }
    if (!open.count(fd) || open[fd].reading) {
        syserr = BADHANDLE;
        return -1;
    }
    handle &h = open[fd];
    bytes &f = files[h.name];
    // Writing past the end fills the gap with zeros: size 10, position 12 and 3 bytes give size
    // 15. A write inside the file leaves its tail alone.
    if (f.size() < h.pos + keep)
        f.resize(h.pos + keep);
    if (keep > 0) /* an empty file has no data to copy into */
        memcpy(f.data() + h.pos, p, keep);
    h.pos += keep;
    return keep;
}

bool streamed(int16_t)
{
    return streaming;
}

int32_t dseek(int16_t fd, int32_t offset, seekfrom origin)
{
    if (streaming) { /* a pipe has no place to go back to */
        syserr = INVALID;
        return -1;
    }
    if (seekfail || !open.count(fd)) {
        syserr = seekfail ? seekfail : BADHANDLE;
        return -1;
    }
    handle &h = open[fd];
    h.pos = (origin == seekfrom::end ? files[h.name].size() : 0) + offset;
    seeks.emplace_back(writes.size(), (int32_t)h.pos);
    return (int32_t)h.pos;
}

int16_t dclose(int16_t fd)
{
    // The handle is gone before closefail is looked at, so a second close answers BADHANDLE.
    if (!open.erase(fd)) {
        syserr = BADHANDLE;
        return -1;
    }
    if (closefail) {
        syserr = closefail;
        return -1;
    }
    return 0;
}

void dputs(int16_t fd, const char *s)
{
    (fd == 2 ? err : out) += s;
}

void dputnl(int16_t fd)
{
    dputs(fd, "\n");
}

/* The fake's planes and memory are the tests' to fill: always ready. */
int16_t screenready()
{
    return 0;
}

int16_t memoryready()
{
    return 0;
}

void portout(uint16_t port, uint8_t value)
{
    ports.emplace_back(port, value);
}

void planeread(uint16_t seg, uint16_t ofs, uint8_t *dst)
{
    int p = seg == PLANE0SEG ? 0 : seg == PLANE1SEG ? 1 : seg == PLANE2SEG ? 2 : seg == PLANE3SEG ? 3 : -1;

    if (p < 0 || ofs > 31999)
        abort(); /* outside the screen: the geometry has gone wrong */
    memcpy(dst, &planes[p][ofs], 80);
}

uint8_t portin(uint16_t port)
{
    if (port == MODEREAD) {
        for (auto w = ports.rbegin(); w != ports.rend(); ++w)
            if (w->first == port)
                return readback.count(w->second) ? readback[w->second] : 0xFF;
        return 0xFF;
    }
    if (port == SHOWNPAGE && flipping)
        return inports[port] ^= 1;
    if (!levels.empty() && (port == PALBLUE || port == PALGREEN || port == PALRED)) {
        uint8_t entry = inports.count(PALINDEX) ? inports[PALINDEX] : 0xFF;
        for (auto w = ports.rbegin(); w != ports.rend(); ++w)
            if (w->first == PALINDEX) {
                entry = w->second;
                break;
            }
        return levels[3 * (entry & 15) + (port == PALBLUE ? 0 : port == PALGREEN ? 1 : 2)];
    }
    return inports.count(port) ? inports[port] : 0xFF;
}

void vramread(uint32_t at, uint8_t *dst, uint16_t n)
{
    if (n % 2 || n > 32768 || at + n > vram.size())
        abort(); /* outside the VRAM, or more than the windows hold: the geometry has gone wrong */
    memcpy(dst, vram.data() + at, n);
}

void vrampalette(uint8_t *entries, int16_t half)
{
    if (half < 0 || half > 1)
        abort();
    memcpy(entries, palette + 512 * half, 512);
}

uint16_t mcbfirst()
{
    return firstmcb;
}

/* Link the upper memory blocks in or out: the type of the control block that leads to them. */
static void link(bool on)
{
    // upper is a segment, so its block starts at byte upper * 16; M says another block follows, Z
    // that it is the last.
    memory.at((size_t)upper * 16) = on ? 'M' : 'Z';
    linked = on;
}

int16_t linkupper()
{
    if (upper == 0)
        return -1;
    const int16_t found = linked;
    link(true);
    return found;
}

void putlink(int16_t found)
{
    // The -1 from linkupper() must not reach link(), which would write to memory at upper 0.
    if (found >= 0)
        link(found);
}

int16_t textready()
{
    return 0;
}

/* The unit tests draw no dumps: the Linux program's end-to-end tests do. */
int16_t dumpready(const char *name, dumpinfo &)
{
    report(name, "no dumps here");
    return -1;
}

int16_t screenread(uint16_t seg, uint16_t ofs, uint8_t *dst, uint16_t n)
{
    return farread(seg, ofs, dst, n);
}

uint8_t glyphline(uint16_t code, uint8_t line)
{
    int32_t at = fontofs(code, line);

    // A glyph without font data reads as blank lines.
    return at < 0 || (size_t)at >= font.size() ? 0 : font[(size_t)at];
}

uint8_t shownpage()
{
    return portin(SHOWNPAGE);
}

int16_t showpage(uint8_t page)
{
    pages.push_back(page);
    return -1;
}

void cpupage(int16_t back)
{
    pages.push_back(back);
}

bool fourthplane()
{
    return fourth;
}

int16_t farread(uint16_t seg, uint16_t ofs, uint8_t *dst, uint16_t n)
{
    size_t at = (size_t)seg * 16 + ofs;

    // The limit is the buffer's size, not the segment's end: 1234h:0005h is byte 12345h.
    if (at + n > memory.size())
        return -1;
    memcpy(dst, memory.data() + at, n);
    return 0;
}

} // namespace tixel
