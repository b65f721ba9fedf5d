#include "capture.h"
#include "driver.h"
#include "error.h"
#include "unit.h"

static const std::string U = "Usage:tixel [-s<x1>,<y1>,<x2>,<y2>] [-p[<rgb_file>]|-_] <bmp_file>\n";
static const std::string NOTFOUND = "Regident palette not found\n";

struct walk : fresh {
};

TEST_F(walk, cases)
{
    struct {
        std::vector<std::string> words;
        int16_t bmparg, palarg, resident;
        int status;
        std::string out;
        const char *created; /* the one file the run leaves besides the palette files, or "" */
        int16_t lines;       /* as the region options left it */
    } cases[] = {
        {{}, 0, 0, 0, 1, U, "", 400},
        {{"-s0,0,9,4", "-pcolours"}, 0, 2, 0, 1, U, "", 5},
        {{"-x"}, 0, 0, 0, 1, U + U, "", 400},
        {{"-x", "shot"}, 2, 0, 0, 0, U, "shot.bmp", 400},
        {{"-", "shot"}, 2, 0, 0, 0, U, "shot.bmp", 400},
        {{"/", "shot"}, 2, 0, 0, 0, U, "shot.bmp", 400},
        {{"\xB0", "shot"}, 2, 0, 0, 0, U, "shot.bmp", 400},
        {{"-p", "pal", "shot"}, 2, -1, 0, 0, "", "pal.bmp", 400},
        {{"shot", "-p"}, 1, -2, 0, 0, "", "shot.bmp", 400},
        {{"-pcolours", "shot"}, 2, 1, 0, 0, "", "shot.bmp", 400},
        {{"/Pcolours", "shot"}, 2, 1, 0, 0, "", "shot.bmp", 400},
        {{"\xB0pcolours", "shot"}, 2, 1, 0, 0, "", "shot.bmp", 400},
        {{"-pcolours", "-pmissing", "shot"}, 3, 1, 0, 0, "", "shot.bmp", 400},
        {{"-pcolours", "-_", "shot"}, 3, 1, 0, 0, "", "shot.bmp", 400},
        {{"-_x", "-pcolours", "shot"}, 3, 0, 1, 3, NOTFOUND, "", 400},
        {{"-_", "-_", "shot"}, 3, 0, 1, 3, NOTFOUND, "", 400},
        {{"shot", "-s0,0,9,4"}, 1, 0, 0, 0, "", "shot.bmp", 5},
        {{"-S0,0,9,4", "shot"}, 2, 0, 0, 0, "", "shot.bmp", 5},
        {{"-s0,0,9,4", "-s", "shot"}, 3, 0, 0, 0, "", "shot.bmp", 5},
        {{"shot", "other"}, 1, 0, 0, 0, "", "shot.bmp", 400},
        {{"", "shot"}, 1, 0, 0, 0, "", ".bmp", 400}, /* an empty word is a file name */
        {{"-P"}, 0, -1, 0, 1, U, "", 400},
    };
    for (auto &c : cases) {
        std::string line;
        for (auto &w : c.words)
            line += "[" + w + "]";
        fake::reset();
        for (const char *p : {"pal.rgb", "shot.rgb", "colours.rgb"})
            fake::files[p] = fake::bytes(48, 1);
        size_t palettes = fake::files.size();

        EXPECT_EQ(fake::run(c.words), c.status) << line;
        EXPECT_EQ(bmparg, c.bmparg) << line;
        EXPECT_EQ(palarg, c.palarg) << line;
        EXPECT_EQ(resident, c.resident) << line;
        EXPECT_EQ(fake::out, c.out) << line;
        EXPECT_EQ(fake::err, "") << line;
        EXPECT_EQ(fake::files.size(), palettes + (*c.created ? 1 : 0)) << line;
        if (*c.created) {
            EXPECT_EQ(fake::files.count(c.created), 1u) << line << " makes " << c.created;
        }
        if (c.status == 0)
            EXPECT_EQ(lines, 0) << line << ": every line captured";
        else
            EXPECT_EQ(lines, c.lines) << line;
    }
}

/* The palette named by the rest of the word, or by the output name for a bare option, reaches the table. */
TEST_F(walk, palette_source_is_used)
{
    fake::files["pal.rgb"] = fake::bytes(48, 15);
    ASSERT_EQ(fake::run({"-p", "pal", "shot"}), 0);
    EXPECT_EQ(fake::files["pal.bmp"][54], 0xFF) << "colour 0 from pal.rgb";
    EXPECT_EQ(fake::files.count("shot.bmp"), 0u);
}

TEST(errtext, texts)
{
    struct {
        int16_t e;
        const char *text;
    } cases[] = {
        {0, "Error 0"},
        {1, ""},
        {2, "No such file or directory"},
        {7, "Arg list too long"},
        {8, "Exec format error"},
        {9, "Bad file number"},
        {12, "Not enough core"},
        {13, "Permission denied"},
        {17, "File exists"},
        {18, "Cross-device link"},
        {22, "Invalid argument"},
        {24, "Too many open files"},
        {28, "No space left on device"},
        {33, "Math argument"},
        {34, "Result too large"},
        {35, ""},
        {36, "Resource deadlock would occur"},
        {37, "Unknown error"},
        {-1, "Unknown error"},
        {-32768, "Unknown error"},
    };
    for (auto &c : cases)
        EXPECT_STREQ(errtext(c.e), c.text) << c.e;
}

TEST_F(walk, report_with_and_without_prefix)
{
    report("");
    syserr = 28;
    report("tixel");
    EXPECT_EQ(fake::err, "Error 0\ntixel: No space left on device\n");
    EXPECT_EQ(fake::out, "");
}
