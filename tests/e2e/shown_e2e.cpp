/*
 * tixel --visible on a memory image and a font file: the picture's header
 * and colours, text over graphics in 400 and 200 lines, and what it needs
 * refused before any file is touched.  What every attribute and cell rule
 * draws is checked against an emulated PC-98's frame (tests/pc98/shown.js).
 */
#include <gtest/gtest.h>

#include "tests/support/support.h"

using namespace support;

namespace
{

/* The 16 colours of the graphics, then the 8 of the text; a byte a pixel. */
constexpr size_t HEADER = colourtableat + 4 * (16 + 8), FILESIZE = HEADER + screenwidth * screenheight;

/* A font file with one half-width glyph (its leftmost pixel on every line) and one 16 x 16 glyph. */
bytes testfont()
{
    bytes f(fontbytes, 0);
    for (int line = 0; line < 16; line++) {
        f[halfwidthat + 16 * 'A' + line] = 0x80;
        /* JIS 30h 21h, code word 2110h: 21h - 1 rows of 3072 bytes, 10h columns of 32 */
        f[0x1800 + (0x10 - 1) * 3072 + (0x21 - 0x20) * 32 + line] = 0x01;      /* left half: its last pixel */
        f[0x1800 + (0x10 - 1) * 3072 + (0x21 - 0x20) * 32 + 16 + line] = 0x80; /* right half: its first */
    }
    return f;
}

/*
 * A memory image: graphics of value 1 on every line, and in text row 0
 * 'A' in white, then the 16 x 16 character in red over two cells, the
 * second cell's code and attribute those of a right half.  line mode:
 * what the BIOS keeps at 0:0597h.
 */
bytes testmemory(uint8_t linemode)
{
    screen s;
    for (int x = 0; x < 640; x++)
        for (int y = 0; y < 400; y++)
            s.set(x, y, y < 200 ? 1 : 2);
    bytes mem = realmemory(s);
    mem[graphmodeat] = graphshown;
    mem[linemodeat] = linemode;
    const uint8_t cells[][3] = {{'A', 0, 0xE1}, {0x10, 0x21, 0x41}, {0x90, 0x21, 0x00}};
    for (int c = 0; c < 3; c++) {
        mem[codesat + 2 * c] = cells[c][0];
        mem[codesat + 2 * c + 1] = cells[c][1];
        mem[attrsat + 2 * c] = cells[c][2];
    }
    return mem;
}

/* The colour index of pixel x, y of a picture, rows bottom up. */
int index(const bytes &bmp, int x, int y)
{
    return bmp[HEADER + (size_t)(screenheight - 1 - y) * screenwidth + (size_t)x];
}

} // namespace

TEST(visible, header_and_colours)
{
    folder dir;
    dir.put("mem.img", testmemory(2));
    dir.put("font.rom", testfont());
    bytes rgb(48);
    for (int i = 0; i < 48; i++)
        rgb[i] = (uint8_t)(i % 16);
    dir.put("pal.rgb", rgb);
    outcome o =
        run(dir, {"--visible", "-ppal", "shot"}, {{"TIXEL_VRAM", "mem.img"}, {"TIXEL_FONT", "font.rom"}});
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.out + o.err, "");
    bytes b = dir.get("shot.bmp");
    ASSERT_EQ(b.size(), FILESIZE);
    /* The palette file's colours, then the text colours GRB 0 to 7, which are the built-in colours 0 to 7. */
    const colours pal = fromrgb(rgb);
    std::vector<bgr> table(pal.begin(), pal.end());
    for (int k = 0; k < 8; k++)
        table.push_back(builtincolour(k));
    EXPECT_EQ(bytes(b.begin(), b.begin() + HEADER),
              bitmapheader(FILESIZE, screenwidth, screenheight, 8, table));
}

TEST(visible, text_over_graphics_in_each_line_mode)
{
    /* 0:0597h: 2 all 400 lines; 1 the upper half of the planes, 0 the lower, each on the even lines. */
    for (uint8_t mode : {2, 1, 0}) {
        folder dir;
        dir.put("mem.img", testmemory(mode));
        dir.put("font.rom", testfont());
        outcome o = run(dir, {"shot", "--visible"}, {{"TIXEL_VRAM", "mem.img"}, {"TIXEL_FONT", "font.rom"}});
        ASSERT_EQ(o.status, 0) << o.err;
        bytes b = dir.get("shot.bmp");
        ASSERT_EQ(b.size(), FILESIZE);
        for (int y = 0; y < 400; y++) {
            const int graphics = mode == 2 ? (y < 200 ? 1 : 2) : y % 2 ? 16 : mode == 1 ? 1 : 2;
            const bool text = y < 16;
            EXPECT_EQ(index(b, 0, y), text ? 16 + 7 : graphics) << "mode " << +mode << " line " << y;
            EXPECT_EQ(index(b, 1, y), graphics) << "mode " << +mode << " line " << y;
            EXPECT_EQ(index(b, 15, y), text ? 16 + 2 : graphics) << "mode " << +mode << " line " << y;
            EXPECT_EQ(index(b, 16, y), text ? 16 + 2 : graphics) << "mode " << +mode << " line " << y;
            EXPECT_EQ(index(b, 17, y), graphics) << "mode " << +mode << " line " << y;
        }
    }
}

/* What --visible needs, a whole memory image and a font file, refused before any file is touched. */
TEST(visible, needs_refused_before_any_file)
{
    const std::string nofont =
        "TIXEL_FONT: not set: --visible draws the text with the glyphs of a font file it names\n";
    struct {
        const char *vram; /* TIXEL_VRAM, or null for unset */
        const char *font; /* TIXEL_FONT, or null for unset */
        size_t size;      /* of the font file put there, 0 for none */
        std::string err;
    } cases[] = {
        {"mem.img", nullptr, 0, nofont},
        {"mem.img", "", 0, nofont},
        {"mem.img", "none.rom", 0, "none.rom: open: No such file or directory\n"},
        {"mem.img", "short.rom", fontbytes - 1, "short.rom: not a font file: it must hold 288768 bytes\n"},
        {"mem.img", "long.rom", fontbytes + 1, "long.rom: not a font file: it must hold 288768 bytes\n"},
        /* the planes alone, or the test picture, hold no text layer and no modes */
        {"planes.img", "font.rom", fontbytes,
         "planes.img: a plane image: --visible needs a whole memory image, 1048576 bytes\n"},
        {nullptr, "font.rom", fontbytes,
         "TIXEL_VRAM: not set: --visible needs a whole memory image, 1048576 bytes, not the test picture\n"},
    };
    for (const auto &c : cases) {
        folder dir;
        dir.put("mem.img", testmemory(2));
        dir.put("planes.img", screen::random(3).image());
        environment env;
        if (c.vram)
            env["TIXEL_VRAM"] = c.vram;
        if (c.font)
            env["TIXEL_FONT"] = c.font;
        if (c.size)
            dir.put(c.font, bytes(c.size, 0));
        outcome o = run(dir, {"--visible", "shot"}, env);
        EXPECT_EQ(o.status, 3) << c.err;
        EXPECT_EQ(o.out, "");
        EXPECT_EQ(o.err, c.err);
        EXPECT_FALSE(dir.has("shot.bmp")) << c.err;
    }
}
