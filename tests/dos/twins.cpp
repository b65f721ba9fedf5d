/*
 * TWINS.COM: the DOS programs' assembly routines, each run on the cases of
 * tests/twins/cases.h over a fake machine, their outputs into TWINS.OUT,
 * one record a case, for tests/twins/oracle.cpp to hold to the C++ twins.
 *
 * The routines are linked as the programs link them, but for their ports,
 * which tests/dos/fakeports.inc turns into calls of twinportout and
 * twinportin below; the platform's functions they call are the fakes
 * below, which serve the case's machine.  The dump reads the text memory
 * and the planes through its table of their segments, which points here
 * into memory of our own holding the case's, and the BIOS's bytes where
 * the BIOS keeps them, which hold the case's while it runs.  The routines call each other as
 * in TIXELR: the picture loop draws its lines with the assembly's own
 * line, so a routine's callees are judged before it.
 *
 * Exit code 0, or 1 after a line on standard error.
 */
#include "io/io.h"
#include "tests/dos/int21test.h"
#include "tests/twins/cases.h"

using namespace twins;

static const machine *mc;
static record rec;
static int16_t writes;

/* What the routine wrote to ports other than the character generator's, for the record's end. */
static uint8_t portlog[3 * 20]; /* the 16-colour palette's 16 entries and the index put back, the most */
static uint16_t portlogged;
/* The pages asked for, as the fake platform logs them. */
static int16_t pagelog[PAGESLOGGED];
static uint16_t pagelogged;
/* The character generator's code word and line as last told, and port 9A0h's index; the palette's entry. */
static uint8_t cghigh, cglow, cgline, modeindex, palentry;
static bool indexed, palselected;

/* What the dump takes of TIXELR: its buffer, the text layer INT 18h's hook keeps, its table of segments. */
uint8_t work[DUMPCHUNK];
extern "C" {
tixel::textlayer textlayer;
extern uint16_t dumpsegs[5];
}

extern "C" void twinportout(uint16_t port, uint8_t value)
{
    if (port == CGHIGH)
        cghigh = value;
    else if (port == CGLOW)
        cglow = value;
    else if (port == CGLINE)
        cgline = value;
    else if (portlogged + 3u <= sizeof portlog) {
        portlog[portlogged++] = (uint8_t)port;
        portlog[portlogged++] = (uint8_t)(port >> 8);
        portlog[portlogged++] = value;
    }
    if (port == MODEREAD) {
        modeindex = value;
        indexed = true;
    }
    if (port == PALINDEX) {
        palentry = value;
        palselected = true;
    }
}

extern "C" uint8_t twinportin(uint16_t port)
{
    switch (port) {
    case CGDATA:
        return glyph((uint16_t)(cghigh << 8 | cglow), cgline);
    case SHOWNPAGE:
        return mc->shownpage;
    case SCANRATE:
        return mc->scanrate;
    case PALINDEX:
        return mc->palindex;
    case PALBLUE:
    case PALGREEN:
    case PALRED:
        return palettelevel(*mc, palselected ? palentry : mc->palindex,
                            port == PALBLUE    ? 0
                            : port == PALGREEN ? 1
                                               : 2);
    case MODEREAD:
        if (!indexed)
            return 0xFF;
        return modeindex == READ256 ? mc->read256 : modeindex == READ480 ? mc->read480 : 0xFF;
    default:
        return 0xFF;
    }
}

namespace tixel
{

int16_t syserr;

void planeread(uint16_t seg, uint16_t ofs, uint8_t *dst)
{
    const int16_t p = seg == PLANE0SEG ? 0 : seg == PLANE1SEG ? 1 : seg == PLANE2SEG ? 2 : 3;

    for (uint16_t i = 0; i < PLANELINE; i++)
        dst[i] = planebyte(*mc, p, (uint16_t)(ofs + i));
}

static void pageasked(int16_t page)
{
    if (pagelogged < PAGESLOGGED)
        pagelog[pagelogged++] = page;
}

int16_t showpage(uint8_t page)
{
    pageasked(page);
    return -1;
}

void cpupage(int16_t back)
{
    pageasked(back);
}

/*
 * The banks' routines take their pointers in 16 bits, and the assembly
 * that calls them leaves the upper halves as they were: so do these.
 */
void vramread(uint32_t at, uint8_t *dst, uint16_t n)
{
    dst = (uint8_t *)(uintptr_t)(uint16_t)(uintptr_t)dst;
    for (uint16_t i = 0; i < n; i++)
        dst[i] = vrambyte(*mc, at + i);
}

void vrampalette(uint8_t *entries, int16_t half)
{
    entries = (uint8_t *)(uintptr_t)(uint16_t)(uintptr_t)entries;
    __builtin_memcpy(entries, mc->palette + 512 * half, 512);
}

bool fourthplane()
{
    return mc->fourth;
}

/* A seek goes into the record where it comes; the file is never written, so it always succeeds. */
int32_t dseek(int16_t fd, int32_t offset, seekfrom origin)
{
    rec.seek((uint32_t)offset);
    if (fd != FD || origin != seekfrom::start)
        rec.put(0xFD); /* another file, or from elsewhere: what no twin asks */
    return offset;
}

int16_t farread(uint16_t seg, uint16_t ofs, uint8_t *dst, uint16_t n)
{
    for (uint16_t i = 0; i < n; i++)
        dst[i] = textbyte(*mc, (uint32_t)seg * 16 + ofs + i);
    return 0;
}

/* Every write goes into the record, the failing one too; only the case's failat fails. */
int16_t rawwrite(int16_t fd, const void *buf, uint16_t n)
{
    rec.write(buf, n);
    if (fd != FD)
        rec.put(0xFD); /* to another file: what no twin writes */
    return writes++ == mc->failat ? -1 : 0;
}

} // namespace tixel

/* The BIOS's bytes the dump's header takes, and what they held before a dump's case. */
static const uint16_t biosbytes[3] = {TEXTMODE, GRAPHMODE, LINEMODE};
static uint8_t biosheld[3];

/* The memory the dump reads of a case: the text memory at the table's first segment, the planes at the rest.
 */
static void dumpmemory(const machine &m)
{
    static uint8_t chunk[DUMPCHUNK];

    for (uint16_t at = 0; at < DUMPTEXT; at = (uint16_t)(at + DUMPTEXTCHUNK)) {
        for (uint16_t i = 0; i < DUMPTEXTCHUNK; i++)
            chunk[i] = textbyte(m, (uint32_t)CODESEG * 16 + at + i);
        farput(dumpsegs[0], at, chunk, DUMPTEXTCHUNK);
    }
    for (int16_t p = 0; p < 4; p++)
        for (uint16_t at = 0; at < DUMPPLANES / 4; at = (uint16_t)(at + DUMPCHUNK)) {
            for (uint16_t i = 0; i < DUMPCHUNK; i++)
                chunk[i] = planebyte(m, p, (uint16_t)(at + i));
            farput(dumpsegs[1 + p], at, chunk, DUMPCHUNK);
        }
    for (int16_t i = 0; i < 3; i++) {
        const uint8_t b = textbyte(m, biosbytes[i]);
        farput(0, biosbytes[i], &b, 1);
    }
}

/* The fake machine as the case's; the raw writes and the ports are logged as they come. */
struct dosside {
    static void ready(routine r, const machine &m, const uint8_t *cg)
    {
        mc = &m;
        writes = 0;
        portlogged = pagelogged = 0;
        indexed = palselected = false;
        if (r == DUMP)
            dumpmemory(m);
        if (cg) {
            cghigh = cg[0];
            cglow = cg[1];
            cgline = cg[2];
        }
        /* What screen256 reads first is memory, not a port: DOSBox's EMS page frame keeps it. */
        farput(REGSEG, REGTEST, &m.regtest, 1);
    }
    static void written()
    {
    }
    static void ports()
    {
        rec.putn(portlog, portlogged);
        for (uint16_t i = 0; i < pagelogged; i++)
            rec.put16((uint16_t)pagelog[i]);
    }
};

extern "C" int16_t dosmain()
{
    uint16_t largest, paras = DUMPTEXT / 16 + 4 * ((DUMPPLANES / 4 + 15) / 16);
    int32_t seg;

    /* DOS gave us all of memory: the dump's memory is a block of its own. */
    if (dosresize(ourseg(), (uint16_t)(uintptr_t)memparas) < 0 || (seg = dosalloc(paras, largest)) < 0)
        return fail("twins: no memory for the dump's text memory and planes\r\n");
    for (int16_t i = 0; i < 5; i++)
        dumpsegs[i] = (uint16_t)(seg + (i ? DUMPTEXT / 16 + (i - 1) * ((DUMPPLANES / 4 + 15) / 16) : 0));
    for (int16_t i = 0; i < 3; i++)
        farget(0, biosbytes[i], &biosheld[i], 1);
    const int32_t fd = doscreate("TWINS.OUT");

    if (fd < 0)
        return fail("twins: cannot create TWINS.OUT\r\n");
    for (int16_t r = 0; r < ROUTINES; r++)
        for (uint16_t k = 0; k < CASES[r]; k++) {
            run<dosside>((routine)r, k, rec);
            if (doswrite((int16_t)fd, rec.bytes, rec.n) != rec.n)
                return fail("twins: TWINS.OUT could not be written\r\n");
        }
    for (int16_t i = 0; i < 3; i++)
        farput(0, biosbytes[i], &biosheld[i], 1);
    return dosclose((int16_t)fd) < 0 ? fail("twins: TWINS.OUT could not be closed\r\n") : 0;
}
