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
        {"49 bytes and more", {"/Pcols.x", "shot"}, "cols.x", longer},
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
        {"a directory", {"-psub.d", "shot"}, {}, false, "sub.d: open: Permission denied\n"},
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
