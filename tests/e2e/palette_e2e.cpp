/* Colours from a palette file and from the resident driver, end to end. */
#include <gtest/gtest.h>

#include "tests/support/support.h"

using namespace support;

TEST(palettefile, colours)
{
    bytes pal = randomlevels(4, 48), longer = pal;
    longer.insert(longer.end(), {0xFF, 0xFF, 0x10}); /* past the 48th byte: never read */
    bytes lineends(48, 0x0D);
    for (size_t i = 1; i < 48; i += 2)
        lineends[i] = 0x0A;
    struct {
        const char *what;
        std::vector<std::string> words;
        const char *palname;
        bytes file;
    } cases[] = {
        {"48 bytes", {"-ppal", "shot"}, "pal.rgb", pal},
        {"49 bytes and more", {"\xB0Pcols.x", "shot"}, "cols.x", longer},
        {"CR and LF as levels", {"shot", "-p"}, "shot.rgb", lineends},
        {"bare -p before two names", {"-p", "shot", "other"}, "shot.rgb", pal},
    };
    screen pic = screen::stripes();
    for (auto &c : cases) {
        SCOPED_TRACE(c.what);
        folder dir;
        dir.put("screen.img", pic.image());
        dir.put(c.palname, c.file);
        outcome o = run(dir, c.words, {{"TIXEL_VRAM", "screen.img"}});
        EXPECT_EQ(o.status, 0);
        EXPECT_EQ(o.out + o.err, "");
        EXPECT_TRUE(dir.get("shot.bmp") == bitmap(pic, whole, fromrgb(c.file)));
        EXPECT_FALSE(dir.has("other.bmp"));
    }
}

/* On Linux a word that begins with a slash is a file name: absolute paths for the bitmap and the palette. */
TEST(palettefile, absolute_paths)
{
    screen pic = screen::random(15);
    bytes pal = randomlevels(16, 48);
    folder dir;
    const std::string abs = dir.at("x/");
    struct {
        std::vector<std::string> words;
        const char *created;
        bool palette;
    } cases[] = {
        {{abs + "shot"}, "x/shot.bmp", false},
        {{"-p" + abs + "pal", "shot"}, "shot.bmp", true},
        {{abs + "both", "-p" + abs + "pal.rgb"}, "x/both.bmp", true},
    };
    dir.mkdir("x");
    dir.put("screen.img", pic.image());
    dir.put("x/pal.rgb", pal);
    for (auto &c : cases) {
        SCOPED_TRACE(c.created);
        outcome o = run(dir, c.words, {{"TIXEL_VRAM", "screen.img"}});
        EXPECT_EQ(o.status, 0);
        EXPECT_EQ(o.out + o.err, "");
        EXPECT_TRUE(dir.get(c.created) == bitmap(pic, whole, c.palette ? fromrgb(pal) : defaultcolours()));
    }
}

/* A palette that cannot be read ends the run before the output file: an old one keeps its bytes. */
TEST(palettefile, failures)
{
    bytes sixteen = randomlevels(5, 48);
    sixteen[30] = 16;
    struct {
        const char *what;
        std::vector<std::string> words;
        bytes file; /* put as pal.rgb when present */
        bool present;
        const char *report;
    } cases[] = {
        {"47 bytes", {"-ppal", "shot"}, randomlevels(6, 47), true, "readpalette: Error 0\n"},
        {"empty", {"-ppal", "shot"}, {}, true, "readpalette: Error 0\n"},
        {"level 16", {"-ppal", "shot"}, sixteen, true, "readpalette: Invalid argument\n"},
        {"missing", {"-pnone", "shot"}, {}, false, "none.rgb: open: No such file or directory\n"},
        {"a directory", {"-psub.d", "shot"}, {}, false, "sub.d: open: Is a directory\n"},
        {"the old bitmap itself", {"-p", "shot.bmp"}, {}, false, "readpalette: Invalid argument\n"},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.what);
        folder dir;
        dir.mkdir("sub.d");
        if (c.present)
            dir.put("pal.rgb", c.file);
        bytes old = bitmap(screen::random(7), {0, 0, 7, 0}, defaultcolours());
        dir.put("shot.bmp", old);
        outcome o = run(dir, c.words);
        EXPECT_EQ(o.status, 3);
        EXPECT_EQ(o.out, "");
        EXPECT_EQ(o.err, c.report);
        EXPECT_TRUE(dir.get("shot.bmp") == old);
    }
}

TEST(residentpalette, found_through_the_arena)
{
    bytes grb = randomlevels(8, 48);
    grb[0] = 0x1F; /* levels above 15 count by their low four bits */
    grb[47] = 0xF3;
    struct {
        const char *what;
        std::vector<mcb> chain;
    } cases[] = {
        {"after a program and a free block with the signature",
         {{'M', 8, 0x20, {}},
          {'M', 0, 4, driverblock(bytes(48, 1))},
          {'M', 0x70, 4, driverblock(grb)},
          {'Z', 8, 0x10, {}}}},
        {"in the last block", {{'M', 8, 1, {}}, {'Z', 0x60, 5, driverblock(grb)}}},
        {"the first of two", {{'M', 0x60, 4, driverblock(grb)}, {'Z', 0x70, 4, driverblock(bytes(48, 2))}}},
    };
    screen pic = screen::random(9);
    for (auto &c : cases) {
        SCOPED_TRACE(c.what);
        folder dir;
        dir.put("screen.img", pic.image());
        dir.put("dos.mem", dosmemory(c.chain));
        outcome o = run(dir, {"-_", "shot"}, {{"TIXEL_VRAM", "screen.img"}, {"TIXEL_ARENA", "dos.mem"}});
        EXPECT_EQ(o.status, 0);
        EXPECT_EQ(o.out + o.err, "");
        EXPECT_TRUE(dir.get("shot.bmp") == bitmap(pic, whole, fromdriver(grb)));
    }
}

TEST(residentpalette, not_found)
{
    bytes nine = driverblock(bytes(48, 1));
    nine[9] = ' ';
    struct {
        const char *what;
        std::vector<mcb> chain; /* empty: no TIXEL_ARENA */
        bool empty;             /* TIXEL_ARENA set but empty */
    } cases[] = {
        {"no DOS memory", {}, false},
        {"empty variable", {}, true},
        {"only a free block", {{'M', 8, 1, {}}, {'Z', 0, 4, driverblock(bytes(48, 1))}}, false},
        {"nine bytes of the signature", {{'Z', 8, 4, nine}}, false},
        {"a block too small", {{'Z', 8, 3, driverblock(bytes(48, 1))}}, false},
        {"the chain leaves memory", {{'M', 8, 1, {}}, {'M', 8, 4, {}}}, false},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.what);
        folder dir;
        environment env;
        if (!c.chain.empty()) {
            dir.put("dos.mem", dosmemory(c.chain));
            env["TIXEL_ARENA"] = "dos.mem";
        }
        if (c.empty)
            env["TIXEL_ARENA"] = "";
        outcome o = run(dir, {"-_", "shot"}, env);
        EXPECT_EQ(o.status, 3);
        EXPECT_EQ(o.out, notfound);
        EXPECT_EQ(o.err, "");
        EXPECT_FALSE(dir.has("shot.bmp"));
    }
}

/* ---- A whole memory image, as an emulator's debugger dumps it ---- */

/* The segment after the blocks of the chain that begins at first, and its last block's end. */
static size_t chainend(const bytes &mem, uint16_t first)
{
    size_t m = first;
    for (;;) {
        size_t next = m + 1 + (mem[16 * m + 3] | mem[16 * m + 4] << 8);
        if (mem[16 * m] != 'M')
            return next;
        m = next;
    }
}

/*
 * One 1 MiB image for both variables gives the file that the planes and
 * DOS's memory cut out of it give: the planes from their windows, the
 * chain from its first block at 0462h, past look-alikes below it.
 */
TEST(residentpalette, whole_memory_image)
{
    const uint16_t first = 0x0462;
    bytes grb = randomlevels(12, 48), other = randomlevels(13, 48);
    /* DOS's own block, the command interpreter and its environment, as every chain begins. */
    std::vector<mcb> dos = {{'M', 8, 0x0180, {}}, {'M', 0x05E3, 0x0110, {}}, {'M', 0x05E3, 0x0010, {}}};
    size_t used = first;
    for (auto &b : dos)
        used += 1 + b.size;
    struct placed {
        uint16_t seg;
        std::vector<mcb> blocks;
    };
    /* Below the chain: each would be taken by a search less careful, and each carries other colours. */
    std::vector<placed> decoys = {
        {0x0040, {{'M', 0x70, 4, driverblock(other)}}},                  /* leads into zeros */
        {0x0050, {{'M', 0x70, 4, driverblock(other)}, {'Z', 0, 4, {}}}}, /* only two blocks */
        {0x0060, {{'Z', 0x70, 0xA000, driverblock(other)}}},             /* ends past A000h */
        {0x0070, {{'M', 0x70, 0xFFFF, driverblock(other)}}},             /* ends past the image */
    };
    struct {
        const char *what;
        std::vector<placed> chain;
    } cases[] = {
        {"conventional memory",
         {{first, dos},
          {(uint16_t)used,
           {{'M', 0x0700, 4, driverblock(grb)}, {'Z', 0, (uint16_t)(0xA000 - used - 6), {}}}}}},
        {"upper memory linked in at 9FFFh, the driver loaded high",
         {{first, dos},
          {(uint16_t)used, {{'M', 0, (uint16_t)(0x9FFF - used - 1), {}}}},
          {0x9FFF, {{'M', 8, 0x2800, {}}, {'M', 0xC801, 4, driverblock(grb)}, {'Z', 0, 0x07FA, {}}}}}},
    };
    screen pic = screen::random(14);
    for (auto &c : cases) {
        SCOPED_TRACE(c.what);
        bytes mem = realmemory(pic);
        for (auto *layout : {&decoys, &c.chain})
            for (auto &p : *layout)
                putblocks(mem, p.seg, p.blocks);
        ASSERT_EQ(mem.size(), 0x100000u);
        folder dir;
        dir.put("mem.bin", mem);
        dir.put("planes.img", pic.image(true));
        dir.put("dos.mem", bytes(mem.begin() + 16 * first, mem.begin() + 16 * (long)chainend(mem, first)));
        dir.mkdir("cut");
        outcome one = run(dir, {"-_", "shot"}, {{"TIXEL_VRAM", "mem.bin"}, {"TIXEL_ARENA", "mem.bin"}});
        outcome cut =
            run(dir, {"-_", "cut/shot"}, {{"TIXEL_VRAM", "planes.img"}, {"TIXEL_ARENA", "dos.mem"}});
        EXPECT_EQ(one.status, 0);
        EXPECT_EQ(one.out + one.err, "");
        EXPECT_EQ(cut.status, 0);
        EXPECT_EQ(cut.out + cut.err, "");
        bytes got = dir.get("shot.bmp");
        EXPECT_TRUE(got == dir.get("cut/shot.bmp")) << "the whole image and the cut-out ones differ";
        EXPECT_TRUE(got == bitmap(pic, whole, fromdriver(grb)));
    }
}

/*
 * A dump whose chain the search misses (here only two blocks) is read from
 * the block TIXEL_MCB names, in any of the ways a debugger writes a segment;
 * a segment that starts no chain with the driver in it finds none.
 */
TEST(residentpalette, first_block_named)
{
    bytes grb = randomlevels(15, 48);
    screen pic = screen::random(16);
    bytes mem = realmemory(pic);
    putblocks(mem, 0x0300, {{'M', 0x0301, 4, driverblock(grb)}, {'Z', 0, 0x10, {}}});
    struct {
        const char *mcb;
        bool found;
    } cases[] = {{"0300", true}, {"0x300", true}, {"300h", true}, {"300H", true}, {"0301", false}};
    for (auto &c : cases) {
        SCOPED_TRACE(c.mcb);
        folder dir;
        dir.put("mem.bin", mem);
        outcome o = run(dir, {"-_", "shot"},
                        {{"TIXEL_VRAM", "mem.bin"}, {"TIXEL_ARENA", "mem.bin"}, {"TIXEL_MCB", c.mcb}});
        EXPECT_EQ(o.status, c.found ? 0 : 3);
        EXPECT_EQ(o.out, c.found ? "" : notfound);
        EXPECT_EQ(o.err, "");
        if (c.found)
            EXPECT_TRUE(dir.get("shot.bmp") == bitmap(pic, whole, fromdriver(grb)));
        else
            EXPECT_FALSE(dir.has("shot.bmp"));
    }
}
