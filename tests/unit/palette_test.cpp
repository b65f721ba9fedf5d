#include <string.h>

#include "bitmap/bitmap.h"
#include "io/platform.h"
#include "palette/palette.h"
#include "tests/support/blocks.h"
#include "tests/unit/unit.h"

using fake::bytes;
using tixel::COLOURTABLE;
using tixel::HDRSIZE;

/* A colour table as blue, green, red, reserved for each of the 16 entries. */
static bytes table(const tixel::colourtable &t)
{
    return bytes(t.data(), t.data() + t.size());
}

/* The table a run leaves in its file. */
static bytes filetable(const std::string &name)
{
    const bytes &f = fake::files[name];
    return f.size() < HDRSIZE ? bytes() : bytes(f.begin() + COLOURTABLE, f.begin() + HDRSIZE);
}

/* Entry k from three components, with the reserved byte 0. */
static void setentry(bytes &t, int k, uint8_t blue, uint8_t green, uint8_t red)
{
    t[4 * k] = blue;
    t[4 * k + 1] = green;
    t[4 * k + 2] = red;
    t[4 * k + 3] = 0;
}

struct palettefile : fresh {
};

TEST_F(palettefile, levels_become_colours)
{
    bytes grey, grey49, colours(48, 0);
    for (int k = 0; k < 16; k++)
        grey.insert(grey.end(), {(uint8_t)k, (uint8_t)k, (uint8_t)k});
    grey49 = grey;
    grey49.push_back(0xFF); /* never read: it would be an invalid level */
    colours[0] = 0x0F;      /* colour 0: red 15 */
    colours[4] = 0x0D;      /* colour 1: green 13, blue 10, the bytes of CR and LF */
    colours[5] = 0x0A;
    colours[6] = 0x0A; /* colour 2: red 10, green 13: LF then CR */
    colours[7] = 0x0D;

    bytes wantgrey(64), wantcolours(64);
    for (int k = 0; k < 16; k++)
        setentry(wantgrey, k, levels[k], levels[k], levels[k]);
    setentry(wantcolours, 0, 0x00, 0x00, 0xFF);
    setentry(wantcolours, 1, 0x77, 0xBB, 0x00);
    setentry(wantcolours, 2, 0x00, 0xBB, 0x77);

    struct {
        const char *what;
        bytes file, want;
    } cases[] = {
        {"48 bytes", grey, wantgrey},
        {"49 bytes", grey49, wantgrey},
        {"all zero", bytes(48, 0), bytes(64, 0)},
        {"orders and line ends", colours, wantcolours},
    };
    for (auto &c : cases) {
        fake::reset();
        fake::files["pal.rgb"] = c.file;
        ASSERT_EQ(fake::run({"-ppal", "shot"}), 0) << c.what;
        EXPECT_EQ(filetable("shot.bmp"), c.want) << c.what;
        EXPECT_EQ(fake::err, "") << c.what;
    }
}

/* Every failure ends the run before the output file is touched: an old one keeps its bytes. */
TEST_F(palettefile, failures)
{
    bytes sixteen(48, 0);
    sixteen[20] = 16;
    bytes high(48, 0);
    high[0] = 0xFF;
    struct {
        const char *what;
        std::vector<std::string> words;
        bool present;
        bytes file;
        const char *report;
    } cases[] = {
        {"47 bytes", {"-ppal", "shot"}, true, bytes(47, 1), "readpalette: Error 0\n"},
        {"empty", {"-ppal", "shot"}, true, bytes(), "readpalette: Error 0\n"},
        {"level 16", {"-ppal", "shot"}, true, sixteen, "readpalette: Invalid argument\n"},
        {"level FFh", {"-ppal", "shot"}, true, high, "readpalette: Invalid argument\n"},
        {"missing", {"-p", "pic"}, false, {}, "pic.rgb: open: No such file or directory\n"},
        {"missing with a dot",
         {"-pold.d/pal", "shot"},
         false,
         {},
         "old.d/pal: open: No such file or directory\n"},
        {"the bitmap itself", {"-p", "shot.bmp"}, false, {}, "readpalette: Invalid argument\n"},
    };
    for (auto &c : cases) {
        fake::reset();
        if (c.present)
            fake::files["pal.rgb"] = c.file;
        bytes old = text("BM old capture");
        fake::files["shot.bmp"] = old;
        EXPECT_EQ(fake::run(c.words), 3) << c.what;
        EXPECT_EQ(fake::err, c.report) << c.what;
        EXPECT_EQ(fake::files["shot.bmp"], old) << c.what;
        EXPECT_EQ(fake::files.count("pic.bmp"), 0u) << c.what;
        EXPECT_TRUE(fake::writes.empty()) << c.what;
    }
}

TEST_F(palettefile, names)
{
    struct {
        std::string option, opened;
    } cases[] = {
        {"-ppal", "pal.rgb"},
        {"-ppal.", "pal."},
        {"-pcols.d/pal", "cols.d/pal"},
        {"-p../pal", "../pal"},
        {"-pPAL.RGB", "PAL.RGB"},
        {"-p" + std::string(117, 'n'), std::string(117, 'n') + ".rgb"},
        {"-p" + std::string(120, 'n') + ".", std::string(120, 'n') + "."},
    };
    for (auto &c : cases) {
        fake::reset();
        fake::files[c.opened] = bytes(48, 15);
        EXPECT_EQ(fake::run({c.option, "shot"}), 0) << c.option;
        EXPECT_EQ(filetable("shot.bmp")[0], 0xFF) << c.option;
    }
}

TEST_F(palettefile, name_one_too_long)
{
    for (std::string name : {std::string(118, 'n'), std::string(121, 'n') + "."}) {
        fake::reset();
        fake::files[name + ".rgb"] = bytes(48, 0);
        fake::files[name] = bytes(48, 0);
        EXPECT_EQ(fake::run({"-p" + name, "shot"}), 3);
        EXPECT_EQ(fake::err, name + ": open: File name too long\n");
        EXPECT_EQ(fake::files.count("shot.bmp"), 0u);
    }
}

/* A read that fails, whatever its cause, is a bad handle; nothing is read after it and no bitmap is made. */
TEST_F(palettefile, read_that_fails)
{
    fake::files["pal.rgb"] = bytes(48, 0);
    fake::readfail = 23; /* the blue of colour 7, white until then */
    EXPECT_EQ(fake::run({"-ppal", "shot"}), 3);
    EXPECT_EQ(fake::err, "readpalette: Bad file number\n");
    EXPECT_EQ(fake::files.count("shot.bmp"), 0u);

    fake::reset();
    fake::files["pal.rgb"] = bytes(48, 0);
    fake::readfail = 23;
    tixel::colourtable colours = tixel::bmpheader.colours;
    EXPECT_EQ(tixel::readrgb("pal", colours), tixel::exitcode::failure);
    bytes got = table(colours);
    EXPECT_EQ(bytes(got.begin() + 4 * 7, got.begin() + 4 * 8), (bytes{0xFF, 0x00, 0x00, 0}));
}

/* A plain end of file sets no indicator, and what was read before it stays: colour 0, red of colour 1. */
TEST_F(palettefile, short_file_stops_at_the_missing_level)
{
    fake::files["pal.rgb"] = bytes(4, 15); /* colour 0 whole, then red of colour 1 */
    int16_t fd = tixel::dopen("pal.rgb");
    tixel::colourtable colours = tixel::bmpheader.colours;
    EXPECT_EQ(tixel::readpalette(fd, colours), -1);
    EXPECT_EQ(tixel::syserr, 0);
    bytes got = table(colours);
    EXPECT_EQ(bytes(got.begin(), got.begin() + 8), (bytes{0xFF, 0xFF, 0xFF, 0, 0xFF, 0, 0xFF, 0}));
}

using block = support::mcb;

/* Lay the blocks out from segment first; memory ends right after the last block's data. */
static void arena(uint16_t first, const std::vector<block> &blocks)
{
    fake::firstmcb = first;
    size_t end = support::putblocks(fake::memory, first, blocks) * 16;
    if (fake::memory.size() < end)
        fake::memory.resize(end);
}

/* A driver whose every colour has the one level given, so that two drivers can be told apart. */
static bytes driver(uint8_t level)
{
    return support::driverblock(bytes(48, level));
}

struct residentlookup : fresh {
};

TEST_F(residentlookup, walk)
{
    bytes nine = driversignature;
    nine[9] = 'x';
    nine.resize(64, 0);
    const uint16_t none = 0;
    struct {
        const char *what;
        uint16_t first;
        std::vector<block> blocks;
        uint16_t found; /* segment of the data taken, or none */
    } cases[] = {
        {"found in an owned block", 8, {{'M', 8, 2, {}}, {'M', 0x70, 4, driver(1)}, {'Z', 8, 1, {}}}, 12},
        {"first segment as DOS gives it", 0x60, {{'Z', 8, 4, driver(1)}}, 0x61},
        {"free block passed over", 8, {{'M', 0, 4, driver(2)}, {'Z', 9, 4, driver(1)}}, 14},
        {"nine bytes match", 8, {{'M', 7, 4, nine}, {'Z', 0, 4, driver(1)}}, none},
        {"last block examined", 8, {{'M', 7, 1, {}}, {'M', 7, 1, {}}, {'Z', 7, 4, driver(1)}}, 13},
        {"other type ends the chain", 8, {{'M', 7, 1, {}}, {'X', 7, 4, {}}, {'Z', 7, 4, driver(1)}}, none},
        {"first of two wins", 8, {{'M', 7, 4, driver(1)}, {'Z', 7, 4, driver(2)}}, 9},
        {"too small a block", 8, {{'M', 7, 3, driver(2)}, {'Z', 7, 4, driver(1)}}, 13},
        {"too small alone", 8, {{'Z', 7, 3, driver(2)}}, none},
        {"no driver", 8, {{'M', 7, 4, {}}, {'Z', 7, 4, {}}}, none},
        {"chain past the end of memory", 8, {{'M', 7, 4, {}}}, none},
        {"no memory at all", 8, {}, none},
    };
    for (auto &c : cases) {
        fake::reset();
        arena(c.first, c.blocks);
        EXPECT_EQ(tixel::findresident(), c.found) << c.what;
    }
}

/*
 * A block near the top of memory whose size would take the next block past
 * FFFFh: a 16-bit sum would wrap to segment 1, where a driver sits.
 */
TEST_F(residentlookup, next_segment_past_ffff)
{
    arena(1, {{'Z', 7, 4, driver(1)}});
    arena(0x10, {{'M', 7, 0xFFF0, {}}});
    fake::memory.resize(0x11 * 16 + 16);
    fake::firstmcb = 0x10;
    EXPECT_EQ(tixel::findresident(), 0);

    fake::reset();
    arena(0xFFF0, {{'M', 7, 0x0A, {}}, {'Z', 7, 4, driver(1)}});
    EXPECT_EQ(tixel::findresident(), 0xFFFC) << "a driver at the top of the first megabyte is still found";
}

/*
 * A driver loaded high, in upper memory, which DOS leaves out of the chain
 * unless linked: the last block below leads there, its type Z while out.
 * The walk links them in, and however it ends, the link and every byte of
 * memory are as they were found.
 */
TEST_F(residentlookup, upper_memory)
{
    const uint16_t none = 0, high = 0x20; /* the first upper block */
    const block low = {'M', 8, 2, {}};
    struct {
        const char *what;
        bool linked;               /* the link as DOS has it before the walk */
        bool umbs;                 /* a DOS with upper memory at all */
        std::vector<block> conv;   /* behind low, before the lead block */
        std::vector<block> blocks; /* upper memory from segment high on */
        uint16_t found;
    } cases[] = {
        {"driver high, link off", false, true, {}, {{'M', 8, 1, {}}, {'Z', 7, 4, driver(1)}}, high + 3},
        {"driver high, link on", true, true, {}, {{'Z', 7, 4, driver(1)}}, high + 1},
        {"the low driver first", false, true, {{'M', 7, 4, driver(1)}}, {{'Z', 7, 4, driver(2)}}, 12},
        {"no driver, up to the upper Z", false, true, {}, {{'M', 7, 4, {}}, {'Z', 7, 4, {}}}, none},
        {"upper chain past the end of memory", false, true, {}, {{'M', 7, 4, {}}}, none},
        {"upper chain ended by type X", false, true, {}, {{'X', 7, 4, {}}, {'Z', 7, 4, driver(1)}}, none},
        {"upper chain past FFFFh", false, true, {}, {{'M', 7, 0xFFF0, bytes(16)}}, none},
        {"a DOS without upper memory", false, false, {}, {{'Z', 7, 4, driver(1)}}, none},
    };
    for (auto &c : cases) {
        fake::reset();
        std::vector<block> conv = {low};
        conv.insert(conv.end(), c.conv.begin(), c.conv.end());
        conv.push_back({c.linked ? uint8_t('M') : uint8_t('Z'), 8, 0, {}});
        arena(8, conv);
        const uint16_t lead = (uint16_t)(fake::memory.size() / 16 - 1);
        fake::memory[lead * 16 + 3] = (uint8_t)(high - lead - 1); /* it reaches up to segment high */
        support::putblocks(fake::memory, high, c.blocks);
        fake::upper = c.umbs ? lead : 0;
        fake::linked = c.linked;
        const bytes before = fake::memory;

        EXPECT_EQ(tixel::findresident(), c.found) << c.what;
        EXPECT_EQ(fake::linked, c.linked) << c.what << ": the link as found";
        EXPECT_TRUE(fake::memory == before) << c.what << ": memory as found";
    }
}

TEST_F(residentlookup, colours)
{
    bytes grb(48, 0), want(64, 0);
    grb[0] = 0x0F; /* colour 0: green 15 */
    grb[3] = 0x04; /* colour 1: green 4, red 13 */
    grb[4] = 0x0D;
    grb[8] = 0x0E; /* colour 2: blue 14 */
    grb[9] = 0x1F; /* colour 3: levels above 15 by their low four bits */
    grb[10] = 0xF4;
    grb[11] = 0x80;
    setentry(want, 0, 0x00, 0xFF, 0x00);
    setentry(want, 1, 0x00, 0x11, 0xBB);
    setentry(want, 2, 0xDD, 0x00, 0x00);
    setentry(want, 3, 0x00, 0xFF, 0x11);
    arena(8, {{'Z', 7, 4, support::driverblock(grb)}});
    ASSERT_EQ(fake::run({"-_", "shot"}), 0);
    EXPECT_EQ(filetable("shot.bmp"), want);
    EXPECT_EQ(fake::out + fake::err, "");
}

TEST_F(residentlookup, not_found)
{
    fake::files["shot.bmp"] = text("old");
    arena(8, {{'Z', 0, 4, driver(1)}});
    EXPECT_EQ(fake::run({"/_", "shot"}), 3);
    EXPECT_EQ(fake::out, notfound);
    EXPECT_EQ(fake::err, "");
    EXPECT_EQ(fake::files["shot.bmp"], text("old"));

    tixel::colourtable colours = tixel::bmpheader.colours;
    EXPECT_EQ(tixel::residentpalette(colours), tixel::exitcode::failure);
    EXPECT_EQ(table(colours), table(tixel::bmpheader.colours)) << "the colours are left as they were";
}
