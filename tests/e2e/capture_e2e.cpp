/* The real program on plane images: every byte of the file against the reference. */
#include <gtest/gtest.h>

#include "tests/support/support.h"

using namespace support;

/* Run tixel on this screen with these words, and compare the whole file it names. */
static void expectcapture(const screen &pic, bool cut, const std::vector<std::string> &words, rect r,
                          const std::string &file = "shot.bmp")
{
    folder dir;
    dir.put("screen.img", pic.image(cut));
    outcome o = run(dir, words, {{"TIXEL_VRAM", "screen.img"}});
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.out + o.err, "");
    bytes want = bitmap(pic, r, defaultcolours());
    bytes got = dir.get(file);
    ASSERT_EQ(got.size(), want.size());
    EXPECT_TRUE(got == want) << "the file differs from the reference";
}

TEST(wholescreen, random_planes_both_image_sizes)
{
    expectcapture(screen::random(1), false, {"shot"}, whole);
    screen pic = screen::random(2);
    for (auto &p : pic.planes)
        std::fill(p.begin() + 32000, p.end(), 0); /* a short image leaves the hidden bytes 0 */
    expectcapture(pic, true, {"shot"}, whole);
}

TEST(wholescreen, stripes)
{
    expectcapture(screen::stripes(), false, {"-s", "pic.bmp"}, whole, "pic.bmp");
}

TEST(wholescreen, test_picture)
{
    for (const char *vram : {(const char *)"", (const char *)nullptr}) {
        folder dir;
        environment env;
        if (vram)
            env["TIXEL_VRAM"] = vram; /* empty counts as unset */
        outcome o = run(dir, {"shot"}, env);
        EXPECT_EQ(o.status, 0);
        EXPECT_TRUE(dir.get("shot.bmp") == bitmap(screen::testpicture(), whole, defaultcolours()));
    }
}

TEST(rectangle, byte_for_byte)
{
    struct {
        const char *option;
        rect r;
    } cases[] = {
        {"-s0,399,0,399", {0, 399, 0, 399}}, /* 1 x 1 */
        {"-s5,7,5,7", {0, 7, 5, 7}},         /* x1 rounded down to 0: 6 x 1 */
        {"-s632,399", {632, 399, 639, 399}}, /* the last byte of the last line */
        {"-s632", {632, 0, 639, 399}},
        {"-s0,0,639,99", {0, 0, 639, 99}}, /* 100, 200, 300, 400 lines: whole chunks */
        {"-s0,100,639,299", {0, 100, 639, 299}},
        {"-s8,50,631,349", {8, 50, 631, 349}},
        {"-s0,0,319,399", {0, 0, 319, 399}},
        {"-s100,50,200,150", {96, 50, 200, 150}}, /* ends inside a plane byte */
        {"-s3,1,12,398", {0, 1, 12, 398}},
        {"-s0,0,319,199", {0, 0, 319, 199}},
        {"-s0,0,319,199 -s64", {64, 0, 319, 199}}, /* a later option keeps the edges it leaves off */
    };
    screen pic = screen::random(3);
    for (auto &c : cases) {
        SCOPED_TRACE(c.option);
        std::vector<std::string> words;
        std::string opt = c.option;
        for (size_t at = 0, sp; at < opt.size(); at = sp + 1) {
            sp = opt.find(' ', at);
            if (sp == std::string::npos)
                sp = opt.size();
            words.push_back(opt.substr(at, sp - at));
        }
        words.push_back("shot");
        expectcapture(pic, false, words, c.r);
    }
}
