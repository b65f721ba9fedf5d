/* The real program on plane images: every byte of the file against the reference. */
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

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

/*
 * The name "-" is standard output: a pipe gets the whole bitmap, its length in the header from the
 * first byte, as does a pipe reached through a link; a file opened to append gets it after what it
 * held, never a patch in the middle; nothing else is made.
 */
TEST(standardoutput, pipes_and_files)
{
    screen pic = screen::random(4);
    const rect cut = {8, 0, 100, 249};
    struct {
        std::vector<std::string> words;
        rect r;
    } cases[] = {
        {{"-"}, whole},
        {{"-s8,0,100,249", "-"}, cut},
        {{"pipe.bmp", "-s8,0,100,249"}, cut},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.words[0]);
        folder dir;
        dir.put("screen.img", pic.image());
        ASSERT_EQ(symlink("/dev/stdout", dir.at("pipe.bmp").c_str()), 0);
        outcome o = run(dir, c.words, {{"TIXEL_VRAM", "screen.img"}});
        EXPECT_EQ(o.status, 0);
        EXPECT_EQ(o.err, "");
        bytes want = bitmap(pic, c.r, defaultcolours());
        EXPECT_TRUE(o.out == std::string(want.begin(), want.end()));
        EXPECT_FALSE(dir.has("-"));
        EXPECT_FALSE(dir.has("-.bmp"));
    }

    folder dir;
    dir.put("screen.img", pic.image());
    dir.put("out.bmp", {'o', 'l', 'd'});
    outcome o = runprogram("/bin/sh", dir, {"-c", "exec \"$0\" -s8,0,100,249 - >>out.bmp", tixelpath()},
                           {{"TIXEL_VRAM", "screen.img"}});
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.out + o.err, "");
    bytes want = {'o', 'l', 'd'}, shot = bitmap(pic, cut, defaultcolours());
    want.insert(want.end(), shot.begin(), shot.end());
    EXPECT_TRUE(dir.get("out.bmp") == want);
}

/* A terminal shows no bitmap: standard output that is one is refused before anything is read. */
TEST(standardoutput, not_a_terminal)
{
    int pty = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(pty, 0);
    ASSERT_EQ(grantpt(pty), 0);
    ASSERT_EQ(unlockpt(pty), 0);
    folder dir;
    outcome o = runprogram("/bin/sh", dir, {"-c", "exec \"$0\" -pnone - >\"$1\"", tixelpath(), ptsname(pty)},
                           {{"TIXEL_VRAM", "gone.img"}});
    close(pty);
    EXPECT_EQ(o.status, 3);
    EXPECT_EQ(o.err, "-: standard output is a terminal: redirect it to a file or a pipe\n");
}
