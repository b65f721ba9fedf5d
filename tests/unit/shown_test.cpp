#include "platform/fontfile.h"
#include "shown/shown.h"
#include "tests/unit/unit.h"

#include <vector>

using tixel::monitor;

namespace
{

constexpr int TEXT = 16; /* colour index of text colour GRB 0; the graphics, off here, are that black */
constexpr uint16_t WIDE = 0x2110; /* JIS 30h 21h: its left half's lines are 80h, its right half's 01h */

struct shownpicture : fresh {
    void SetUp() override
    {
        fresh::SetUp();
        fake::memory.assign(0xA4000, 0);
        fake::font.assign(fontbytes, 0);
        for (int line = 0; line < 16; line++) {
            fake::font[halfwidthat + 16 * 'A' + line] = 0x81;
            fake::font[0x1800 + (0x10 - 1) * 3072 + (0x21 - 0x20) * 32 + line] = 0x80;
            fake::font[0x1800 + (0x10 - 1) * 3072 + (0x21 - 0x20) * 32 + 16 + line] = 0x01;
        }
    }
    /* Cell c of text row 0: its code word and attribute. */
    static void put(int c, uint16_t code, uint8_t attr)
    {
        fake::memory[codesat + 2 * c] = (uint8_t)code;
        fake::memory[codesat + 2 * c + 1] = (uint8_t)(code >> 8);
        fake::memory[attrsat + 2 * c] = attr;
    }
    /* Screen line y as shownline draws it, text on and graphics off. */
    static std::vector<int> line(bool cols40, int16_t y)
    {
        monitor m{};
        for (int t = 0; t < 8; t++)
            m.ink[t] = (uint8_t)(TEXT + t);
        m.cols40 = cols40;
        m.rowlines = 16;
        m.lines = tixel::graphlines::all;
        m.text = true;
        uint8_t out[640];
        tixel::shownline(m, y, out);
        return std::vector<int>(out, out + 640);
    }
};

/* A line of black with the pixels listed in text colour grb. */
std::vector<int> drawn(std::vector<std::pair<std::vector<int>, int>> runs)
{
    std::vector<int> want(640, TEXT);
    for (const auto &r : runs)
        for (int x : r.first)
            want[x] = TEXT + r.second;
    return want;
}

} // namespace

/*
 * 40 columns: cells 0, 2, 4 ... each pixel twice; the cells shown make
 * the row, so a full-width character's right half, and the end of an
 * underline, fall into the next cell shown; the cells between never show.
 */
TEST_F(shownpicture, forty_columns_show_every_other_cell_twice_as_wide)
{
    put(0, 'A', 0xE1);         /* white: pixels 0 and 7 of its glyph */
    put(1, 'A', 0x41);         /* never shown */
    put(2, WIDE, 0x81);        /* green, left half */
    put(3, WIDE | 0x80, 0x41); /* not shown: the right half comes in cell 4 */
    put(4, 'A', 0x41);         /* the right half of cell 2's character, green */
    put(6, 'A', 0xE9);         /* underlined */
    put(8, ' ', 0x41);         /* red: the underline's last 8 pixels */
    put(10, ' ', 0xF1);        /* a vertical line */
    const auto glyphs = std::vector<std::pair<std::vector<int>, int>>{
        {{0, 1, 14, 15}, 7}, {{16, 17}, 4}, {{46, 47}, 4}, {{48, 49, 62, 63}, 7}, {{88, 89}, 7}};
    EXPECT_EQ(line(true, 3), drawn(glyphs));
    auto under = glyphs;
    under.push_back({{56, 57, 58, 59, 60, 61}, 7});
    under.push_back({{64, 65, 66, 67, 68, 69, 70, 71}, 2});
    EXPECT_EQ(line(true, 15), drawn(under));
}

/*
 * A high byte of 80h, bit 7 with no character row, is the left half of a
 * blank character: the next cell is its right half, blank too, but where
 * the low byte makes a one-cell character; its attributes still draw.
 */
TEST_F(shownpicture, high_byte_80h_is_a_blank_character)
{
    put(0, 0x8041, 0xE1);
    put(1, 'A', 0xE1); /* the right half: blank */
    put(2, 0x8008, 0xE1);
    put(3, 'A', 0xE1); /* a cell of its own */
    put(4, 0x8041, 0xE5);
    put(5, 'A', 0x01); /* the right half, in the left half's attribute: reversed */
    std::vector<int> reversed;
    for (int x = 32; x < 48; x++)
        reversed.push_back(x);
    EXPECT_EQ(line(false, 7), drawn({{{24, 31}, 7}, {reversed, 7}}));
    EXPECT_EQ(tixel::fontofs(0x8041, 0x20), -1);
    EXPECT_EQ(tixel::fontofs(0x0041, 0x20), halfwidthat + 16 * 0x41);
}
