#include <random>

#include "tests/unit/unit.h"

using fake::bytes;

/* The mode's registers at E000h:0100h, port 9A0h whose readback of index 0Ah tells it, the page register. */
constexpr size_t REGTEST = 0xE0100;
constexpr uint16_t MODEREAD = 0x9A0, SHOWNPAGE = 0xA4;
constexpr size_t PAGE = 8 * 32768, packedheadersize = colourtableat + 4 * 256;

struct packed : fresh {
    std::vector<bgr> colours;

    /* A 256-colour screen as the PC-9821 shows it: random VRAM in all 16 banks, 256 random colours. */
    void screen256(int seed)
    {
        std::mt19937 r((unsigned)seed);
        fake::memory.assign(0x100000, 0xFF);
        fake::memory[REGTEST] = 0;
        fake::readback[0x0A] = 0x01;
        fake::vram.resize(2 * PAGE);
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
        bytes f = bitmapheader((uint32_t)(packedheadersize + stride * h), w, h, 8, colours);
        for (int y = y1 + h - 1; y >= y1; y--) {
            auto at = fake::vram.begin() + (long)(p * PAGE + 640 * y + x1);
            f.insert(f.end(), at, at + (long)stride);
        }
        return f;
    }
};

TEST_F(packed, whole_screen_of_the_page_on_display)
{
    /* The page register: 0, 1, or no readback, which is page 0. */
    for (int shown : {0, 1, 0xFF}) {
        fake::reset();
        screen256(shown);
        fake::inports[SHOWNPAGE] = (uint8_t)shown;
        ASSERT_EQ(fake::run({"shot"}), 0) << shown;
        EXPECT_EQ(fake::files["shot.bmp"], picture(shown == 1, 0, 0, 640, 400)) << shown;
        EXPECT_EQ(fake::files["shot.bmp"].size(), 257078u);
        /* The headers with half the colours, the other half, the lines, the length. */
        EXPECT_EQ(fake::writes.size(), 2u + 400u + 1u);
        EXPECT_EQ(fake::writes[0].size(), colourtableat + 4 * 128);
        EXPECT_EQ(fake::out + fake::err, "");
        /* Only the readback's index is written: not the 16-colour mode, which this screen is not in. */
        EXPECT_EQ(fake::ports, (std::vector<std::pair<uint16_t, uint8_t>>{{MODEREAD, 0x0A}}));
    }
}

/* A rectangle takes today's clamps; its rows are rounded up to 4 bytes with the pixels to their right. */
TEST_F(packed, rectangles)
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
        fake::inports[SHOWNPAGE] = 1;
        ASSERT_EQ(fake::run({std::string("-s") + c.region, "shot"}), 0) << c.region;
        const bytes want = picture(1, c.x1, c.y1, c.w, c.h);
        EXPECT_EQ(fake::files["shot.bmp"], want) << c.region;
        EXPECT_EQ(le32(fake::writes[0], sizeat), 257078u) << "a whole screen until the length is patched";
    }
}

/* A palette file or the resident driver is for 16-colour screens: read and checked, not used here. */
TEST_F(packed, palette_options_leave_the_registers_colours)
{
    screen256(3);
    fake::files["pal.rgb"] = bytes(48, 15);
    ASSERT_EQ(fake::run({"-ppal", "shot"}), 0);
    EXPECT_EQ(fake::files["shot.bmp"], picture(0, 0, 0, 640, 400));
    EXPECT_EQ(fake::run({"-pmissing", "shot2"}), 3) << "a missing palette fails as on any screen";
    EXPECT_EQ(fake::files.count("shot2.bmp"), 0u);
}

TEST_F(packed, a_failed_write_is_the_captures)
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
TEST_F(packed, the_rule)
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
            fake::memory[REGTEST] = (uint8_t)c.regs;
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
            ports.insert(ports.begin(), {MODEREAD, 0x0A});
        EXPECT_EQ(fake::ports, ports) << where;
    }
}
