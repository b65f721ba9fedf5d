#include <cstdlib>
#include <random>

#include "driver/driver.h"
#include "shown/shown.h"

#include "tests/unit/unit.h"

using fake::bytes;

constexpr size_t header256size = colourtableat + 4 * 256;

struct colours256 : fresh {
    std::vector<bgr> colours;

    /* A 256-colour screen as the PC-9821 shows it: random VRAM in all 16 banks, 256 random colours. */
    void screen256(int seed)
    {
        std::mt19937 r((unsigned)seed);
        fake::memory.assign(0x100000, 0xFF);
        fake::memory[regtestat] = 0;
        fake::readback[0x0A] = 0x01;
        fake::vram.resize(2 * page256);
        for (uint8_t &b : fake::vram)
            b = (uint8_t)r();
        colours.clear();
        for (int k = 0; k < 256; k++) {
            const bgr c = {(uint8_t)r(), (uint8_t)r(), (uint8_t)r()};
            colours.push_back(c);
            for (int i = 0; i < 3; i++)
                fake::palette[4 * k + i] = c[i];
        }
    }

    /* The 8-bit picture of the rectangle at x1, y1, w by h pixels, from page p: its file as it must be. */
    bytes picture(int p, int x1, int y1, int w, int h) const
    {
        const size_t stride = (size_t)(w + 3) & ~(size_t)3;
        bytes f = bitmapheader((uint32_t)(header256size + stride * h), w, h, 8, colours);
        for (int y = y1 + h - 1; y >= y1; y--) {
            auto at = fake::vram.begin() + (long)(p * page256 + 640 * y + x1);
            f.insert(f.end(), at, at + (long)stride);
        }
        return f;
    }
};

TEST_F(colours256, whole_screen_of_the_page_on_display)
{
    /* The page register: 0, 1, or no readback, which is page 0. */
    for (int shown : {0, 1, 0xFF}) {
        fake::reset();
        screen256(shown);
        fake::inports[shownpageport] = (uint8_t)shown;
        ASSERT_EQ(fake::run({"shot"}), 0) << shown;
        EXPECT_EQ(fake::files["shot.bmp"], picture(shown == 1, 0, 0, 640, 400)) << shown;
        EXPECT_EQ(fake::files["shot.bmp"].size(), 257078u);
        /* The headers with half the colours, the other half, the lines, the length. */
        EXPECT_EQ(fake::writes.size(), 2u + 400u + 1u);
        EXPECT_EQ(fake::writes[0].size(), colourtableat + 4 * 128);
        EXPECT_EQ(fake::out + fake::err, "");
        /* Only the readbacks' indices are written: not the 16-colour mode, which this screen is not in. */
        EXPECT_EQ(fake::ports,
                  (std::vector<std::pair<uint16_t, uint8_t>>{{modereadport, 0x0A}, {modereadport, 0x0D}}));
    }
}

/*
 * A program that flips the page on display all the time: the page found as the capture begins gives
 * every row, in TIXEL.COM's picture and in the one the monitor shows alike.
 */
TEST_F(colours256, one_page_while_a_program_flips_them)
{
    for (bool shown : {false, true}) {
        fake::reset();
        screen256(13);
        fake::memory.assign(0x100000, 0); /* for the picture the monitor shows: graphics on, no text */
        fake::memory[regtestat] = 0;
        fake::memory[graphmodeat] = graphshown;
        fake::memory[linemodeat] = 2;
        fake::inports[shownpageport] = 0;
        fake::flipping = true;
        fake::words w({"shot"});
        ASSERT_EQ(shown ? (int)tixel::shownmain(w.argc(), w.argv()) : fake::run({"shot"}), 0);
        const auto rows = [](const bytes &f) { return bytes(f.begin() + header256size, f.end()); };
        const bytes got = rows(fake::files["shot.bmp"]);
        EXPECT_TRUE(got == rows(picture(0, 0, 0, 640, 400)) || got == rows(picture(1, 0, 0, 640, 400)))
            << (shown ? "the picture the monitor shows" : "TIXEL.COM's");
    }
}

/*
 * 480 lines, at 31 kHz: 640 x 480 pictures of banks 0 to 9, whatever the page register reads, the region
 * options clamped to line 479 as to 399 on 400 lines.
 */
TEST_F(colours256, four_hundred_eighty_lines)
{
    struct {
        const char *region;
        int x1, y1, w, h;
    } cases[] = {
        {nullptr, 0, 0, 640, 480},       {"0,400,639,479", 0, 400, 640, 80}, {"0,500", 0, 479, 640, 1},
        {"13,17,100,50", 8, 17, 93, 34}, {"0,0,639,399", 0, 0, 640, 400},
    };
    for (auto &c : cases) {
        fake::reset();
        screen256(48);
        fake::readback[0x0D] = 0x01;
        fake::inports[scanrateport] = 0x01;
        fake::inports[shownpageport] = 1;
        ASSERT_EQ(c.region ? fake::run({std::string("-s") + c.region, "shot"}) : fake::run({"shot"}), 0);
        EXPECT_EQ(fake::files["shot.bmp"], picture(0, c.x1, c.y1, c.w, c.h))
            << (c.region ? c.region : "whole");
    }
}

/* 480 lines takes both readbacks exactly bit 0, each, as 256 colours takes its: FFh is none. */
TEST_F(colours256, the_rule_for_480_lines)
{
    struct {
        int readback; /* of index 0Dh; -1: FFh */
        int scanrate; /* port 9A8h; -1: FFh */
        int lines;
    } cases[] = {
        {-1, -1, 400},     {-1, 0x01, 400},   {0x01, -1, 400},   {0x00, 0x01, 400}, {0x01, 0x00, 400},
        {0x81, 0x01, 400}, {0x01, 0x81, 400}, {0x01, 0x01, 480}, {0x03, 0x01, 480},
    };
    for (auto &c : cases) {
        fake::reset();
        screen256(49);
        if (c.readback >= 0)
            fake::readback[0x0D] = (uint8_t)c.readback;
        if (c.scanrate >= 0)
            fake::inports[scanrateport] = (uint8_t)c.scanrate;
        ASSERT_EQ(fake::run({"shot"}), 0);
        EXPECT_EQ(fake::files["shot.bmp"], picture(0, 0, 0, 640, c.lines)) << c.readback << "," << c.scanrate;
    }
}

/* A rectangle takes today's clamps; its rows are rounded up to 4 bytes with the pixels to their right. */
TEST_F(colours256, rectangles)
{
    struct {
        const char *region;
        int x1, y1, w, h;
    } cases[] = {
        {"13,17,100,50", 8, 17, 93, 34}, {"632,399", 632, 399, 8, 1},           {"0,0,0,0", 0, 0, 1, 1},
        {"0,0,638,399", 0, 0, 639, 400}, {"600,390,700,500", 600, 390, 40, 10},
    };
    for (auto &c : cases) {
        fake::reset();
        screen256(7);
        fake::inports[shownpageport] = 1;
        ASSERT_EQ(fake::run({std::string("-s") + c.region, "shot"}), 0) << c.region;
        const bytes want = picture(1, c.x1, c.y1, c.w, c.h);
        EXPECT_EQ(fake::files["shot.bmp"], want) << c.region;
        EXPECT_EQ(le32(fake::writes[0], sizeat), 1078u + 640u * c.h)
            << "rows of the screen's width until patched";
    }
}

/* A palette file or the resident driver is for 16-colour screens: read and checked, not used here. */
TEST_F(colours256, palette_options_leave_the_registers_colours)
{
    screen256(3);
    fake::files["pal.rgb"] = bytes(48, 15);
    ASSERT_EQ(fake::run({"-ppal", "shot"}), 0);
    EXPECT_EQ(fake::files["shot.bmp"], picture(0, 0, 0, 640, 400));
    EXPECT_EQ(fake::run({"-pmissing", "shot2"}), 3) << "a missing palette fails as on any screen";
    EXPECT_EQ(fake::files.count("shot2.bmp"), 0u);
}

TEST_F(colours256, a_failed_write_is_the_captures)
{
    for (size_t at : {0, 1, 2, 401}) {
        fake::reset();
        screen256(5);
        fake::writefail[at] = 10;
        EXPECT_EQ(fake::run({"shot"}), 3) << at;
        EXPECT_EQ(fake::err, "tixel: No space left on device\n") << at;
    }
}

/*
 * The rule never takes a screen for 256 colours unless both signs are there: the registers read 00h and
 * the readback has bit 0 set and bit 7 clear.  A machine without the mode reads FFh from every port it
 * lacks, and may well have memory reading 00h at E000h:0100h.  Whatever the rule says no to gets the
 * 4-bit capture of today, byte for byte.
 */
TEST_F(colours256, the_rule)
{
    struct {
        int regs;     /* E000h:0100h; -1: no memory there at all */
        int readback; /* of index 0Ah; -1: the port reads FFh */
        bool taken;
    } cases[] = {
        {-1, -1, false},     {0xFF, -1, false},   {0x00, -1, false},   {0x00, 0x00, false},
        {0x00, 0x80, false}, {0x00, 0x81, false}, {0xFF, 0x01, false}, {0x7F, 0x01, false},
        {0x00, 0x01, true},  {0x00, 0x03, true},
    };
    ASSERT_EQ(fake::run({"plain"}), 0);
    const bytes plain = fake::files["plain.bmp"];
    for (auto &c : cases) {
        fake::reset();
        screen256(11);
        fake::readback.clear();
        if (c.readback >= 0)
            fake::readback[0x0A] = (uint8_t)c.readback;
        if (c.regs < 0)
            fake::memory.clear();
        else
            fake::memory[regtestat] = (uint8_t)c.regs;
        const std::string where = std::to_string(c.regs) + "," + std::to_string(c.readback);
        ASSERT_EQ(fake::run({"shot"}), 0) << where;
        if (c.taken) {
            EXPECT_EQ(fake::files["shot.bmp"], picture(0, 0, 0, 640, 400)) << where;
            continue;
        }
        EXPECT_EQ(fake::files["shot.bmp"], plain) << where;
        /* The readback is asked for only once the registers read 00h; then the 16-colour mode as ever. */
        std::vector<std::pair<uint16_t, uint8_t>> ports = {{0x6A, 0x01}};
        if (c.regs == 0)
            ports.insert(ports.begin(), {modereadport, 0x0A});
        EXPECT_EQ(fake::ports, ports) << where;
    }
}

/*
 * The picture the monitor shows of a 256-colour screen: the text colours, cells 0 to 7 of row 0 all lit
 * in colours 0 to 7, each get an entry; every other pixel keeps its VRAM byte and its register's colour.
 * An entry holding a text colour exactly serves it, used or not; else an entry no pixel uses, set to
 * the colour; where none is left, the nearest of the entries the pixels use.
 */
struct shown256 : colours256 {
    /* The screen with VRAM of the entries from 0 to last alone, and entries set to the colours given. */
    void screen(int last, std::vector<std::pair<int, bgr>> set)
    {
        screen256(21);
        for (size_t i = 0; i < page256; i++)
            fake::vram[i] = (uint8_t)(fake::vram[i] % (last + 1));
        for (int k = 0; k < 256; k++) /* no text colour's level anywhere: levels 1 to 254 */
            for (int i = 0; i < 3; i++)
                fake::palette[4 * k + i] = colours[k][i] = (uint8_t)(1 + colours[k][i] % 254);
        for (auto &[k, c] : set)
            for (int i = 0; i < 3; i++)
                fake::palette[4 * k + i] = colours[k][i] = c[i];
        for (size_t at = textmodeat; at <= linemodeat; at++)
            fake::memory[at] = 0;
        fake::memory[graphmodeat] = graphshown;
        fake::memory[linemodeat] = 2;
        for (size_t at = codesat; at < attrsat + 0x2000; at++)
            fake::memory[at] = 0;
        for (int t = 0; t < 8; t++) {
            fake::memory[codesat + 2 * t] = 'A';
            fake::memory[attrsat + 2 * t] = (uint8_t)(t << 5 | 1);
        }
        fake::font.assign(fontbytes, 0);
        for (size_t line = 0; line < 16; line++)
            fake::font[halfwidthat + 16 * 'A' + line] = 0xFF;
    }
    /* The picture: each text colour's entry, the pixels checked against VRAM and colours on the way. */
    std::vector<int> inks()
    {
        fake::words w({"shot"});
        EXPECT_EQ((int)tixel::shownmain(w.argc(), w.argv()), 0);
        const bytes &f = fake::files["shot.bmp"];
        EXPECT_EQ(f.size(), 257078u);
        std::vector<int> ink(8, -1);
        for (int y = 0; y < 400 && f.size() == 257078u; y++)
            for (int x = 0; x < 640; x++) {
                const int v = f[header256size + (size_t)(399 - y) * 640 + (size_t)x];
                if (y < 16 && x < 64) {
                    EXPECT_TRUE(ink[x / 8] < 0 || ink[x / 8] == v) << x << "," << y;
                    ink[x / 8] = v;
                    continue;
                }
                EXPECT_EQ(v, fake::vram[640 * (size_t)y + (size_t)x]) << x << "," << y;
            }
        /* Every entry no text colour was set into is the register's. */
        for (int k = 0; k < 256; k++) {
            const bgr got = entry(k);
            bool text = false;
            for (int t = 0; t < 8; t++)
                if (ink[t] == k && got == level(t))
                    text = true;
            EXPECT_TRUE(text || got == colours[k]) << k;
        }
        return ink;
    }
    /* Text colour t, all or nothing of blue (bit 0), red (bit 1) and green (bit 2), as the table holds it. */
    static bgr level(int t)
    {
        return {(uint8_t)(t & 1 ? 255 : 0), (uint8_t)(t & 4 ? 255 : 0), (uint8_t)(t & 2 ? 255 : 0)};
    }
    bgr entry(int k) const
    {
        const bytes &f = fake::files["shot.bmp"];
        return {f[colourtableat + 4 * k], f[colourtableat + 4 * k + 1], f[colourtableat + 4 * k + 2]};
    }
};

TEST_F(shown256, text_colours_take_exact_entries_then_unused_ones)
{
    /* White exactly at 100, which pixels use; red exactly at 252, which none do; 250 to 255 unused. */
    screen(249, {{100, level(7)}, {252, level(2)}});
    const std::vector<int> ink = inks();
    EXPECT_EQ(ink[7], 100);
    EXPECT_EQ(ink[2], 252);
    /* The others, in colour order, the unused entries that are left, each set to its colour. */
    EXPECT_EQ((std::vector<int>{ink[0], ink[1], ink[3], ink[4], ink[5]}),
              (std::vector<int>{250, 251, 253, 254, 255}));
    for (int t : {0, 1, 2, 3, 4, 5, 7})
        EXPECT_EQ(entry(ink[t]), level(t)) << t;
    /* Yellow finds no entry left: the nearest of those the pixels use, and red's, taken before it. */
    int nearest = -1, far = 1 << 30;
    for (int k = 0; k < 256; k++) {
        int d = 0;
        for (int i = 0; i < 3; i++)
            d += std::abs(colours[k][i] - level(6)[i]);
        if ((k < 250 || k == 252) && d < far)
            far = d, nearest = k;
    }
    EXPECT_EQ(ink[6], nearest);
}

TEST_F(shown256, every_entry_used_leaves_the_nearest)
{
    /* Near black at 10 and near white at 20; every entry is used, and no colour is exact. */
    screen(255, {{10, bgr{3, 2, 1}}, {20, bgr{250, 251, 252}}});
    const std::vector<int> ink = inks();
    EXPECT_EQ(ink[0], 10);
    EXPECT_EQ(ink[7], 20);
}

/*
 * The picture the monitor shows at 480 lines: text rows 19 lines high (24 in the 20-line mode), their glyphs
 * from line 2 (4) of each; from line 400 on the text memory from its start again, its rows counted on, so
 * that the first there shows its lower lines.  Cell 0 of each row is an A of all pixels set, in a colour
 * of its row's; each pixel is the text colour where a row's glyph line falls, else the VRAM's.
 */
TEST_F(shown256, rows_at_480_lines)
{
    for (bool lines20 : {false, true}) {
        screen(240, {}); /* entries 241 to 255 free for the text colours, on all 480 lines too */
        for (size_t i = page256; i < 640 * 480; i++)
            fake::vram[i] = (uint8_t)(fake::vram[i] % 241);
        fake::readback[0x0D] = 0x01;
        fake::inports[0x9A8] = 0x01;
        fake::memory[textmodeat] = lines20;
        for (int row = 0; row < 51; row++) {
            fake::memory[codesat + 160 * row] = 'A';
            fake::memory[attrsat + 160 * row] = (uint8_t)((row % 7 + 1) << 5 | 1);
        }
        fake::words w({"shot"});
        ASSERT_EQ((int)tixel::shownmain(w.argc(), w.argv()), 0);
        const bytes &f = fake::files["shot.bmp"];
        ASSERT_EQ(f.size(), header256size + 640u * 480u);
        const int high = lines20 ? 24 : 19, above = lines20 ? 4 : 2;
        for (int y = 0; y < 480; y++) {
            const int v = f[header256size + (size_t)(479 - y) * 640], line = y % high - above;
            const int row = y < 400 ? y / high : y / high - 400 / high;
            if (line >= 0 && line < 16)
                EXPECT_EQ(entry(v), level(row % 7 + 1)) << "line " << y << (lines20 ? ", 20 lines" : "");
            else
                EXPECT_EQ(v, fake::vram[640 * (size_t)y]) << "line " << y << (lines20 ? ", 20 lines" : "");
        }
    }
}
