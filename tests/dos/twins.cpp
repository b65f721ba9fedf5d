/*
 * TWINS.COM: the DOS programs' assembly routines, each run on the cases of
 * tests/twins/cases.h over a fake machine, their outputs into TWINS.OUT,
 * one record a case, for tests/twins/oracle.cpp to hold to the C++ twins.
 *
 * The routines are linked as the programs link them, but for their ports,
 * which tests/dos/fakeports.inc turns into calls of twinportout and
 * twinportin below; the platform's functions they call are the fakes
 * below, which serve the case's machine.  The routines call each other as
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
static uint8_t portlog[48];
static uint16_t portlogged;
/* The pages asked for, as the fake platform logs them. */
static int16_t pagelog[PAGESLOGGED];
static uint16_t pagelogged;
/* The character generator's code word and line as last told, and port 9A0h's index. */
static uint8_t cghigh, cglow, cgline, modeindex;
static bool indexed;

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

/* The fake machine as the case's; the raw writes and the ports are logged as they come. */
struct dosside {
    static void ready(routine, const machine &m, const uint8_t *cg)
    {
        mc = &m;
        writes = 0;
        portlogged = pagelogged = 0;
        indexed = false;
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
    const int32_t fd = doscreate("TWINS.OUT");

    if (fd < 0)
        return fail("twins: cannot create TWINS.OUT\r\n");
    for (int16_t r = 0; r < ROUTINES; r++)
        for (uint16_t k = 0; k < CASES[r]; k++) {
            run<dosside>((routine)r, k, rec);
            if (doswrite((int16_t)fd, rec.bytes, rec.n) != rec.n)
                return fail("twins: TWINS.OUT could not be written\r\n");
        }
    return dosclose((int16_t)fd) < 0 ? fail("twins: TWINS.OUT could not be closed\r\n") : 0;
}
