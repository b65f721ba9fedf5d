/*
 * The C++ twins of the DOS programs' assembly routines, over the fake
 * machine, on the cases of tests/twins/cases.h: each case's record as the
 * C++ makes it, against the record TWINS.COM wrote of the assembly's.
 * For each routine that differs, its name and its first case that does,
 * what that case was and where in the record they part.
 *
 * usage: twins_oracle TWINS.OUT   (exit 0 when every record is the twin's)
 */
#include <stdio.h>
#include <string.h>

#include <vector>

#include "platform/fake/fake.h"
#include "tests/twins/cases.h"

using namespace twins;

namespace
{

const char *const NAMES[ROUTINES] = {"packrow",  "spreadrow",  "textline", "drawline",  "shown",
                                     "shown256", "picture256", "tixel",    "screen256", "dumpscreen"};
/* Where each lives, for the report. */
const char *const FILES[ROUTINES] = {"platform/dos/packsmall.S",  "platform/dos/packsmall.S",
                                     "platform/dos/textline.S",   "platform/dos/textline.S",
                                     "platform/dos/textline.S",   "platform/dos/shown256.S",
                                     "platform/dos/picture256.S", "platform/dos/chunks.S",
                                     "platform/dos/banks.S",      "tixelr/dump.S"};

record rec;

/* The fake machine as the case's: only what the routine reads, since the VRAM alone is half a megabyte. */
void load(const machine &mc, routine r)
{
    static fake::bytes font;

    fake::reset();
    if (font.empty()) {
        font.resize(tixel::FONTSIZE);
        for (int32_t at = 0; at < tixel::FONTSIZE; at++)
            font[(size_t)at] = glyphbyte(at);
    }
    fake::font = font;
    if (r == DRAWLINE || r == SHOWN || r == TIXEL || r == DUMP)
        for (int16_t p = 0; p < 4; p++)
            for (uint16_t o = 0; o < sizeof fake::planes[p]; o++)
                fake::planes[p][o] = planebyte(mc, p, o);
    if (r == DRAWLINE || r == SHOWN || r == SHOWN256 || r == PICTURE256 || r == DUMP) {
        fake::vram.resize(2 * VRAMPAGE);
        for (uint32_t at = 0; at < 2 * VRAMPAGE; at++)
            fake::vram[at] = vrambyte(mc, at);
    }
    memcpy(fake::palette, mc.palette, sizeof fake::palette);
    fake::memory.assign((size_t)REGSEG * 16 + REGTEST + 1, 0);
    for (uint32_t at = (uint32_t)CODESEG * 16; at < (uint32_t)ATTRSEG * 16 + 2 * TEXTCELLS; at++)
        fake::memory[at] = textbyte(mc, at);
    fake::memory[(size_t)REGSEG * 16 + REGTEST] = mc.regtest;
    /* The BIOS's bytes the dump's header takes, as TWINS.COM puts them where the BIOS keeps them. */
    if (r == DUMP)
        for (uint16_t at : {TEXTMODE, GRAPHMODE, LINEMODE})
            fake::memory[at] = textbyte(mc, at);
    fake::fourth = mc.fourth;
    fake::inports[PALINDEX] = mc.palindex;
    for (int16_t e = 0; e < 16 && r == DUMP; e++)
        for (int16_t c = 0; c < 3; c++)
            fake::levels.push_back(palettelevel(mc, (uint8_t)e, c));
    fake::inports[SHOWNPAGE] = mc.shownpage;
    fake::inports[SCANRATE] = mc.scanrate;
    fake::readback[READ256] = mc.read256;
    fake::readback[READ480] = mc.read480;
    if (mc.failat >= 0)
        fake::writefail[(size_t)mc.failat] = -tixel::DENIED;
    /* The file the routine writes: the first handle, as the DOS side's FD. */
    (void)tixel::dcreate("picture");
}

/* The fake machine as the case's; its logs of the raw writes and the port writes into the record. */
struct oracle {
    static void ready(routine r, const machine &mc, const uint8_t *)
    {
        load(mc, r);
    }
    static void written()
    {
        size_t s = 0;
        for (size_t i = 0; i <= fake::writes.size(); i++) {
            for (; s < fake::seeks.size() && fake::seeks[s].first == i; s++)
                rec.seek((uint32_t)fake::seeks[s].second);
            if (i < fake::writes.size())
                rec.write(fake::writes[i].data(), (uint16_t)fake::writes[i].size());
        }
    }
    static void ports()
    {
        for (const auto &[port, value] : fake::ports) {
            rec.put16(port);
            rec.put(value);
        }
        for (size_t i = 0; i < fake::pages.size() && i < PAGESLOGGED; i++)
            rec.put16((uint16_t)fake::pages[i]);
    }
};

linecase line;
picturecase picture;
capturecase capture;
machine screen;
dumpcase dump;

void describe(const monitor &m)
{
    printf(
        "  monitor: %u-line rows, simple %d, 40 columns %d, graphics %d, line mode %d, text %d, fourth plane "
        "%d, page %u, text start %04Xh, 256 colours %d, %d lines\n",
        m.rowlines, m.simple, m.cols40, m.graphics, (int)m.lines, m.text, m.fourth, m.page, m.start,
        m.colours256, m.height);
}

void describe(const machine &mc)
{
    printf("  machine: seed %08X, VRAM bytes %02Xh + (hash & %02Xh), port A4h %02Xh, E000h:0100h %02Xh, "
           "9A0h's 0Ah %02Xh and 0Dh %02Xh, 9A8h %02Xh, write %d fails\n",
           mc.seed, mc.vrambase, mc.vrammask, mc.shownpage, mc.regtest, mc.read256, mc.read480, mc.scanrate,
           mc.failat);
}

/* What case k of r was. */
void describe(routine r, uint16_t k)
{
    switch (r) {
    case PACKROW:
    case SPREADROW:
        printf("  a line of random bytes (tests/twins/cases.h, makerow)\n");
        break;
    case TEXTLINE:
    case DRAWLINE:
        makeline(r, k, line);
        describe(line.m);
        printf("  screen line %d, the character generator last told %02X%02Xh line %02Xh\n", line.y,
               line.cg[0], line.cg[1], line.cg[2]);
        describe(line.mc);
        break;
    case SHOWN:
    case SHOWN256:
        makepicture(r, k, picture);
        describe(picture.m);
        describe(picture.mc);
        break;
    case PICTURE256:
    case TIXEL:
        makecapture(r, k, capture);
        printf("  rectangle x1 %d, y1 %d, %d x %d, on a screen of %d lines\n", capture.r.x1, capture.r.y1,
               capture.r.width, capture.r.lines, capture.lines);
        describe(capture.mc);
        break;
    case SCREEN256:
        makescreen(r, k, screen);
        describe(screen);
        break;
    case DUMP:
        makedump(r, k, dump);
        printf("  %d lines (0: the planes), the text layer from %04Xh, shown %d; fourth plane %d, port A8h "
               "%02Xh, "
               "code bytes & %02Xh | %02Xh\n",
               dump.lines, dump.t.start, dump.t.shown, dump.mc.fourth, dump.mc.palindex, dump.mc.codemask,
               dump.mc.codebits);
        describe(dump.mc);
        break;
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: twins_oracle TWINS.OUT\n");
        return 2;
    }
    FILE *f = fopen(argv[1], "rb");
    if (!f) {
        perror(argv[1]);
        return 2;
    }
    std::vector<uint8_t> out;
    for (int c; (c = getc(f)) != EOF;)
        out.push_back((uint8_t)c);
    fclose(f);

    uint16_t seen[ROUTINES] = {};
    bool differs[ROUTINES] = {};
    int failures = 0;
    for (size_t at = 0; at + RECORDHEAD <= out.size();) {
        const uint8_t *dos = &out[at];
        const size_t n = RECORDHEAD + (dos[3] | dos[4] << 8);
        const routine r = (routine)dos[0];
        const uint16_t k = (uint16_t)(dos[1] | dos[2] << 8);
        if (r >= ROUTINES || k != seen[r] || at + n > out.size()) {
            printf("TWINS.OUT: record %zu bytes in is no case's\n", at);
            return 1;
        }
        seen[r]++;
        at += n;
        if (differs[r])
            continue;
        run<oracle>(r, k, rec);
        if (rec.full) {
            printf("%s: case %u's record is longer than the %u bytes a record holds\n", NAMES[r], k,
                   RECORDMAX);
            differs[r] = true;
            failures++;
            continue;
        }
        size_t first = RECORDHEAD;
        while (first < n && first < rec.n && dos[first] == rec.bytes[first])
            first++;
        if (first == n && n == rec.n)
            continue;
        differs[r] = true;
        failures++;
        /* A line's byte is its pixel; a picture's output is 6 bytes a write, then the result. */
        printf("%s (%s) differs from its C++ twin: case %u, first at byte %zu of its output (%zu bytes, the "
               "twin's %u)\n",
               NAMES[r], FILES[r], k, first - RECORDHEAD, n - RECORDHEAD, rec.n - RECORDHEAD);
        describe(r, k);
    }
    for (int16_t r = 0; r < ROUTINES; r++)
        if (seen[r] != CASES[r]) {
            printf("%s: %u of its %u cases in TWINS.OUT\n", NAMES[r], seen[r], CASES[r]);
            failures++;
        }
    if (!failures)
        printf("every routine as its C++ twin on all its cases\n");
    else if (failures > 1)
        printf("(the routines are judged callees first: drawline draws with packrow, spreadrow and textline, "
               "shown "
               "with drawline, shown256 with shown, so a routine named after one it calls may differ only "
               "through it)\n");
    return failures ? 1 : 0;
}
