/* The command line's outcomes, bad images, file names and a full disk, end to end. */
#include <gtest/gtest.h>

#include "support.h"

using namespace support;

static const std::string U = "Usage:tixel [-s<x1>,<y1>,<x2>,<y2>] [-p[<rgb_file>]|-_] <bmp_file>\n";

TEST(commandline, usage_and_exit_codes)
{
    struct {
        std::vector<std::string> words;
        int status;
        std::string out;
        const char *created;
    } cases[] = {
        {{}, 1, U, nullptr},
        {{"-s0,0,9,9", "-pcols"}, 1, U, nullptr},
        {{"-x"}, 1, U + U, nullptr},
        {{"-x", "shot"}, 0, U, "shot.bmp"},
        {{"-", "\xB0", "shot"}, 0, U + U, "shot.bmp"},
        {{"--helpme", "--Version", "shot"}, 0, U + U, "shot.bmp"},
        {{"-_"}, 1, U, nullptr},
        {{"-_", "shot"}, 3, "Regident palette not found\n", nullptr},
        {{"shot", "second"}, 0, "", "shot.bmp"},
    };
    for (auto &c : cases) {
        folder dir;
        outcome o = run(dir, c.words);
        SCOPED_TRACE(c.words.empty() ? "no words" : c.words[0]);
        EXPECT_EQ(o.status, c.status);
        EXPECT_EQ(o.out, c.out);
        EXPECT_EQ(o.err, "");
        EXPECT_EQ(dir.has("shot.bmp"), c.created != nullptr);
        EXPECT_FALSE(dir.has("second.bmp"));
    }
}

TEST(commandline, name_completion)
{
    struct {
        const char *given, *created;
    } cases[] = {
        {"shot", "shot.bmp"},         {"shot.", "shot."},          {"Shot.BMP", "Shot.BMP"},
        {"sub.d/shot", "sub.d/shot"}, {"sub.d/../plain", "plain"},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.given);
        folder dir;
        dir.mkdir("sub.d");
        outcome o = run(dir, {c.given});
        EXPECT_EQ(o.status, 0);
        EXPECT_EQ(dir.get(c.created).size(), 128118u);
    }
}

/* The host's name buffer holds the longest path Linux takes, 4,096 bytes with ": open" and the zero. */
TEST(commandline, longest_name)
{
    std::string dots;
    for (int i = 0; i < 2040; i++)
        dots += "./";
    folder dir;
    outcome fits = run(dir, {dots + "shot1.bmp"});
    EXPECT_EQ(fits.status, 0);
    EXPECT_TRUE(dir.has("shot1.bmp"));

    outcome over = run(dir, {dots + "shot12.bmp"});
    EXPECT_EQ(over.status, 3);
    EXPECT_EQ(over.err, dots + "shot12.bmp: open: File name too long\n");
    EXPECT_FALSE(dir.has("shot12.bmp"));
}

TEST(commandline, output_cannot_be_created)
{
    struct {
        const char *given, *report;
    } cases[] = {
        {"none/shot", "none/shot.bmp: open: No such file or directory\n"},
        {"sub.d", "sub.d: open: Permission denied\n"},
        {"shot.bmp/x", "shot.bmp/x: open: No such file or directory\n"},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.given);
        folder dir;
        dir.mkdir("sub.d");
        dir.put("shot.bmp", {1, 2, 3});
        outcome o = run(dir, {c.given});
        EXPECT_EQ(o.status, 3);
        EXPECT_EQ(o.out, "");
        EXPECT_EQ(o.err, c.report);
        EXPECT_EQ(dir.get("shot.bmp"), (bytes{1, 2, 3}));
    }
}

/* A bad image is reported when the run needs it, before the output file: none is created or emptied. */
TEST(images, bad_files)
{
    using words = std::vector<std::string>;
    const char *size = "img: not a plane or memory image: it must hold 131072, 128000 or 1048576 bytes\n";
    struct {
        const char *variable, *report;
        size_t size; /* of the file put as img, or 0 for none */
    } cases[] = {
        {"TIXEL_VRAM", "img: open: No such file or directory\n", 0},
        {"TIXEL_VRAM", size, 131073},
        {"TIXEL_VRAM", size, 127999},
        {"TIXEL_VRAM", size, 1},
        {"TIXEL_ARENA", "img: open: No such file or directory\n", 0},
    };
    for (auto &c : cases) {
        for (bool old : {false, true}) {
            SCOPED_TRACE(std::string(c.variable) + " " + std::to_string(c.size) + (old ? " old" : ""));
            folder dir;
            if (c.size)
                dir.put("img", bytes(c.size, 0x55));
            if (old)
                dir.put("shot.bmp", {9, 9});
            bool planes = c.variable == std::string("TIXEL_VRAM");
            /* The walk comes first: the usage text for -x is out before the image is read. */
            outcome o =
                run(dir, planes ? words{"-x", "shot"} : words{"-x", "-_", "shot"}, {{c.variable, "img"}});
            EXPECT_EQ(o.status, 3);
            EXPECT_EQ(o.out, U);
            EXPECT_EQ(o.err, c.report);
            EXPECT_EQ(dir.has("shot.bmp"), old);
            if (old) {
                EXPECT_EQ(dir.get("shot.bmp"), (bytes{9, 9}));
            }
        }
    }
}

TEST(images, directory_is_refused)
{
    for (const char *variable : {"TIXEL_VRAM", "TIXEL_ARENA"}) {
        folder dir;
        dir.mkdir("img.d");
        bool planes = variable == std::string("TIXEL_VRAM"); /* the arena is read only for -_ */
        outcome o =
            run(dir, planes ? std::vector<std::string>{"shot"} : std::vector<std::string>{"-_", "shot"},
                {{variable, "img.d"}});
        EXPECT_EQ(o.status, 3) << variable;
        EXPECT_EQ(o.err, "img.d: open: Permission denied\n") << variable;
        EXPECT_FALSE(dir.has("shot.bmp"));
    }
}

/*
 * A disk that fills up, made by a file-size limit: the write comes up
 * short, the report names the step, and the file keeps exactly what fitted.
 */
TEST(fulldisk, partial_file)
{
    screen pic = screen::random(10);
    bytes wholefile = bitmap(pic, whole, defaultcolours());
    rect tall = {0, 0, 639, 249}; /* 250 lines: chunks of 32,000, 32,000 and 16,000 bytes */
    bytes tallfile = bitmap(pic, tall, defaultcolours(), 128118);
    struct {
        const char *what;
        std::vector<std::string> words;
        rlim_t limit;
        const char *report;
        const bytes &file;
    } cases[] = {
        {"nothing fits", {"shot"}, 0, "bmphder: No space left on device\n", wholefile},
        {"inside the header", {"shot"}, 50, "bmphder: No space left on device\n", wholefile},
        {"header only", {"shot"}, 118, "tixel: No space left on device\n", wholefile},
        {"inside the first chunk", {"shot"}, 118 + 1, "tixel: No space left on device\n", wholefile},
        {"at a chunk's end", {"shot"}, 118 + 32000, "tixel: No space left on device\n", wholefile},
        {"inside the last chunk", {"shot"}, 128117, "tixel: No space left on device\n", wholefile},
        {"inside a rectangle's last chunk",
         {"-s0,0,639,249", "shot"},
         118 + 64000 + 999,
         "tixel: No space left on device\n",
         tallfile},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.what);
        folder dir;
        dir.put("screen.img", pic.image());
        dir.put("shot.bmp", bytes(200000, 0xAA)); /* an old capture is emptied first */
        outcome o = run(dir, c.words, {{"TIXEL_VRAM", "screen.img"}}, {{RLIMIT_FSIZE, c.limit}});
        EXPECT_EQ(o.status, 3);
        EXPECT_EQ(o.signal, 0);
        EXPECT_EQ(o.out, "");
        EXPECT_EQ(o.err, c.report);
        bytes got = dir.get("shot.bmp");
        ASSERT_EQ(got.size(), c.limit);
        EXPECT_TRUE(got == bytes(c.file.begin(), c.file.begin() + (long)c.limit));
    }
}

/* Exactly enough room: the file is complete and the length patch, which rewrites bytes inside it, fits. */
TEST(fulldisk, exactly_enough)
{
    screen pic = screen::random(11);
    folder dir;
    dir.put("screen.img", pic.image());
    outcome o = run(dir, {"shot"}, {{"TIXEL_VRAM", "screen.img"}}, {{RLIMIT_FSIZE, 128118}});
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.err, "");
    EXPECT_TRUE(dir.get("shot.bmp") == bitmap(pic, whole, defaultcolours()));
}
