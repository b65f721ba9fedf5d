#include <string>
#include <vector>

#include "bitmap/bitmap.h"
#include "capture/capture.h"
#include "driver/driver.h"
#include "io/platform.h"
#include "tests/unit/unit.h"

/* What the region options leave: the rectangle and what the capture reads of it. */
struct shape {
    // linebytes counts the bytes of one row at 8 pixels a byte; vramofs is the byte offset where
    // the rectangle's bottom row begins.
    int16_t x1, y1, width, height, linebytes, vramofs;
};

static bool operator==(const shape &a, const shape &b)
{
    return a.x1 == b.x1 && a.y1 == b.y1 && a.width == b.width && a.height == b.height &&
           a.linebytes == b.linebytes && a.vramofs == b.vramofs;
}

// Lets googletest print a mismatch as named numbers instead of raw bytes.
static std::ostream &operator<<(std::ostream &o, const shape &s)
{
    return o << "x1 " << s.x1 << " y1 " << s.y1 << " width " << s.width << " height " << s.height
             << " linebytes " << s.linebytes << " vramofs " << s.vramofs;
}

/* Apply the texts in order, as region options of one command line, and cut the rectangle to a screen's lines.
 */
static tixel::rect cut(const std::vector<std::string> &texts, int16_t height)
{
    tixel::rect r = tixel::anyscreen;
    for (auto &t : texts)
        r = tixel::setregion(r, t.c_str());
    return r.within(height);
}

/* The same on the planes' 400 lines, and what their capture relies on. */
static shape apply(const std::vector<std::string> &texts)
{
    const tixel::rect r = cut(texts, 400);
    shape s{r.x1, r.y1, r.width, r.lines, r.linebytes(), r.vramofs()};
    EXPECT_EQ(r.x1 % 8, 0);
    EXPECT_LE(r.x1 / 8 + r.linebytes(), 80);
    EXPECT_EQ(r.linebytes(), (r.width + 7) / 8);
    EXPECT_EQ(r.vramofs(), r.x1 / 8 + 80 * (r.y1 + r.lines - 1));
    EXPECT_TRUE(r.width >= 1 && r.width <= 640 - r.x1 && r.lines >= 1 && r.lines <= 400 - r.y1);
    return s;
}

// The bottom row, 399, starts at 80 * 399 = 31920.
static const shape whole{0, 0, 640, 400, 80, 31920};

TEST(region, one_option)
{
    // For "100,50,200,150" the left edge drops to 96, a multiple of 8, while the right edge stays
    // inclusive: width 200 - 96 + 1 = 105, in 14 bytes, and offset 96 / 8 + 80 * 150 = 12012.
    struct {
        std::string text;
        shape want;
    } cases[] = {
        {"", whole},
        {"0,0,319,199", {0, 0, 320, 200, 40, 15920}},
        {"100,50,200,150", {96, 50, 105, 101, 14, 12012}},
        {"13", {8, 0, 632, 400, 79, 31921}},
        {"700", {632, 0, 8, 400, 1, 31999}},
        {"-5", whole},
        {"0,500", {0, 399, 640, 1, 80, 31920}},
        {"0,0,1000,1000", whole},
        {"64,0,10", {64, 0, 1, 400, 1, 31928}},
        {"0,300,0,100", {0, 300, 1, 1, 1, 24000}},
        {"7,7,7,7", {0, 7, 8, 1, 1, 560}},
        {"632,399", {632, 399, 8, 1, 1, 31999}},
        {"639,399,639,399", {632, 399, 8, 1, 1, 31999}},
        {"8,16,", {8, 16, 632, 384, 79, 31921}},
        {"8,,100", {8, 0, 93, 400, 12, 31921}},
        {",16", {0, 16, 640, 384, 80, 31920}},
        {",", whole},
        {"8;16", {8, 0, 632, 400, 79, 31921}},
        {"0,0,100,50,77", {0, 0, 101, 51, 13, 4000}},
        {"1,2,3,4,", {0, 2, 4, 3, 1, 320}},
        {"abc", whole},
        {" \t8,\t 16, 100 ,  50", {8, 16, 93, 35, 12, 4001}},
        {"+16,+8", {16, 8, 624, 392, 78, 31922}},
        {"- 8", whole}, /* a blank after the sign ends the number */
        {"\n8", whole}, /* only blanks and tabs are skipped */
        {"16x,8y", {16, 8, 624, 392, 78, 31922}},
        /* Numbers saturate at the ends of the 16-bit range rather than wrap. */
        {"40000", {632, 0, 8, 400, 1, 31999}},
        {"-40000", whole},
        {"0,65536", {0, 399, 640, 1, 80, 31920}},
        {"0,0,65536", whole},
        {"0,0,0,-40000", {0, 0, 1, 1, 1, 0}},
        {"99999999999999999999", {632, 0, 8, 400, 1, 31999}},
        {"-99999999999999999999,0,-99999999999999999999", {0, 0, 1, 400, 1, 31920}},
    };
    for (auto &c : cases)
        EXPECT_EQ(apply({c.text}), c.want) << "-s" << c.text;
}

/* A later option changes only the edges it gives; the others keep the previous rectangle's. */
TEST(region, later_options)
{
    // An empty field with a comma after it reads as 0, but an empty last field keeps its edge:
    // "0,0,," after "0,0,9,4" gives width 1 and still 5 lines. A left edge beyond the kept right
    // one, 400 against 319, leaves one pixel column.
    struct {
        std::vector<std::string> texts;
        shape want;
    } cases[] = {
        {{"0,0,319,199", "64"}, {64, 0, 256, 200, 32, 15928}},
        {{"0,0,319,199", ""}, {0, 0, 320, 200, 40, 15920}},
        {{"0,0,319,199", "8,8"}, {8, 8, 312, 192, 39, 15921}},
        {{"0,0,319,199", "400"}, {400, 0, 1, 200, 1, 15970}},
        {{"0,0,319,199", "0,300"}, {0, 300, 320, 1, 40, 24000}},
        {{"100,50,200,150", "0,0,639,399"}, whole},
        {{"100,50,200,150", "0,0,319,199"}, {0, 0, 320, 200, 40, 15920}},
        {{"8,16,", "0,0"}, whole},
        {{"0,0,9,4", "0,0,,"}, {0, 0, 1, 5, 1, 320}},
        {{"632,399", "0,0"}, whole},
    };
    for (auto &c : cases) {
        std::string line;
        for (auto &t : c.texts)
            line += " -s" + t;
        EXPECT_EQ(apply(c.texts), c.want) << line;
    }
}

/* On a 256-colour screen of 480 lines the same options reach its last 80 lines, clamped to 479 as to 399. */
TEST(region, on_480_lines)
{
    struct {
        std::vector<std::string> texts;
        int16_t y1, lines;
    } cases[] = {
        {{""}, 0, 480},
        {{"0,400,639,479"}, 400, 80},
        {{"0,500"}, 479, 1},
        {{"0,0,639,399"}, 0, 400},
        {{"0,450", "0,0"}, 0, 480},
        {{"0,0,639,450", "0,420"}, 420, 31},
        {{"0,0,639,-5"}, 0, 1},
    };
    for (auto &c : cases) {
        const tixel::rect r = cut(c.texts, 480);
        EXPECT_EQ(r.y1, c.y1) << c.texts[0];
        EXPECT_EQ(r.lines, c.lines) << c.texts[0];
        EXPECT_EQ(r.x1 + r.width, 640) << c.texts[0];
    }
}
