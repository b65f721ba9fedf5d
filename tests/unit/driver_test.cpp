/* The walk of the argument words and what the run does with its choices. */
#include "driver/driver.h"
#include "tests/unit/unit.h"

// Held as a string so that cases can expect it twice: "-x" alone prints it once for the unknown
// option and once for the missing file name.
const std::string U = usagetext;

struct walk : fresh {
};

TEST_F(walk, cases)
{
    struct {
        std::vector<std::string> words;
        int16_t bmparg = 0, palarg = 0;
        bool resident = false;
        int16_t lines = 480; /* of the rectangle the region options left: every line of any screen */
        int status;
        std::string out = "";
        const char *created = ""; /* the one file the run leaves besides the palette files */
    } cases[] = {
        {.words = {}, .status = 1, .out = U},
        {.words = {"-s0,0,9,4", "-pcolours"}, .palarg = 2, .lines = 5, .status = 1, .out = U},
        {.words = {"-x"}, .status = 1, .out = U + U},
        {.words = {"-x", "shot"}, .bmparg = 2, .status = 0, .out = U, .created = "shot.bmp"},
        {.words = {"-", "shot"}, .bmparg = 2, .status = 0, .out = U, .created = "shot.bmp"},
        {.words = {"/", "shot"}, .bmparg = 2, .status = 0, .out = U, .created = "shot.bmp"},
        {.words = {"\xB0", "shot"}, .bmparg = 2, .status = 0, .out = U, .created = "shot.bmp"},
        {.words = {"-p", "pal", "shot"}, .bmparg = 2, .palarg = -1, .status = 0, .created = "pal.bmp"},
        {.words = {"shot", "-p"}, .bmparg = 1, .palarg = -2, .status = 0, .created = "shot.bmp"},
        {.words = {"-pcolours", "shot"}, .bmparg = 2, .palarg = 1, .status = 0, .created = "shot.bmp"},
        {.words = {"/Pcolours", "shot"}, .bmparg = 2, .palarg = 1, .status = 0, .created = "shot.bmp"},
        {.words = {"\xB0pcolours", "shot"}, .bmparg = 2, .palarg = 1, .status = 0, .created = "shot.bmp"},
        {.words = {"-pcolours", "-pmissing", "shot"},
         .bmparg = 3,
         .palarg = 1,
         .status = 0,
         .created = "shot.bmp"},
        {.words = {"-pcolours", "-_", "shot"}, .bmparg = 3, .palarg = 1, .status = 0, .created = "shot.bmp"},
        {.words = {"-_x", "-pcolours", "shot"}, .bmparg = 3, .resident = true, .status = 3, .out = notfound},
        {.words = {"-_", "-_", "shot"}, .bmparg = 3, .resident = true, .status = 3, .out = notfound},
        {.words = {"shot", "-s0,0,9,4"}, .bmparg = 1, .lines = 5, .status = 0, .created = "shot.bmp"},
        {.words = {"-S0,0,9,4", "shot"}, .bmparg = 2, .lines = 5, .status = 0, .created = "shot.bmp"},
        {.words = {"-s0,0,9,4", "-s", "shot"}, .bmparg = 3, .lines = 5, .status = 0, .created = "shot.bmp"},
        {.words = {"shot", "other"}, .bmparg = 1, .status = 0, .created = "shot.bmp"},
        /* An empty word is a file name. */
        {.words = {"", "shot"}, .bmparg = 1, .status = 0, .created = ".bmp"},
        {.words = {"-P"}, .palarg = -1, .status = 1, .out = U},
    };
    for (auto &c : cases) {
        std::string line;
        for (auto &w : c.words)
            line += "[" + w + "]";

        fake::reset();
        fake::words w(c.words);
        tixel::choices got = tixel::walk(w.argc(), w.argv());
        EXPECT_EQ(got.bmparg, c.bmparg) << line;
        EXPECT_EQ(got.palarg, c.palarg) << line;
        EXPECT_EQ(got.resident, c.resident) << line;
        EXPECT_EQ(got.region.lines, c.lines) << line;

        fake::reset();
        for (const char *p : {"pal.rgb", "shot.rgb", "colours.rgb"})
            fake::files[p] = fake::bytes(48, 1);
        size_t palettes = fake::files.size();
        EXPECT_EQ(fake::run(c.words), c.status) << line;
        EXPECT_EQ(fake::out, c.out) << line;
        EXPECT_EQ(fake::err, "") << line;
        EXPECT_EQ(fake::files.size(), palettes + (*c.created ? 1 : 0)) << line;
        if (*c.created) {
            EXPECT_EQ(fake::files.count(c.created), 1u) << line << " makes " << c.created;
        }
    }
}

/* The palette named by the rest of the word, or by the output name for a bare option, reaches the table. */
TEST_F(walk, palette_source_is_used)
{
    // Level 15 is the brightest and becomes 0xFF in the colour table.
    fake::files["pal.rgb"] = fake::bytes(48, 15);
    ASSERT_EQ(fake::run({"-p", "pal", "shot"}), 0);
    EXPECT_EQ(fake::files["pal.bmp"][colourtableat], 0xFF) << "colour 0 from pal.rgb";
    // The bare option does not take the next word as its value; "pal" is the output name, and
    // "shot" after it is ignored.
    EXPECT_EQ(fake::files.count("shot.bmp"), 0u);
}

/*
 * The bitmap never goes over the palette file it read, as a bare -p before
 * a word of its own would have it: nothing is created or changed.
 */
TEST_F(walk, palette_file_never_overwritten)
{
    const fake::bytes pal(48, 15);
    for (std::vector<std::string> words :
         {std::vector<std::string>{"-p", "pal.rgb", "shot"}, {"-ppal", "pal.rgb"}}) {
        fake::reset();
        fake::files["pal.rgb"] = pal;
        EXPECT_EQ(fake::run(words), 3) << words[0];
        EXPECT_EQ(fake::err, "pal.rgb: open: Input file, not overwritten\n");
        EXPECT_EQ(fake::files.size(), 1u);
        EXPECT_EQ(fake::files["pal.rgb"], pal);
    }
}

/* A run starts from nothing an earlier run chose: the whole screen and the built-in colours again. */
TEST_F(walk, runs_are_independent)
{
    fake::files["pal.rgb"] = fake::bytes(48, 15);
    // The first run chooses a small rectangle and a palette and then fails, so the second one also
    // follows a run that did not finish.
    fake::createfail = tixel::DENIED;
    ASSERT_EQ(fake::run({"-s0,0,9,9", "-ppal", "a"}), 3);
    // No fake::reset stands between the two runs, so the refusal has to be lifted by hand.
    fake::createfail = 0;
    // Only the left edge is given, and the other three must come from the whole screen: 600 to 639
    // is 40 pixels.
    ASSERT_EQ(fake::run({"-s600", "b"}), 0);
    const fake::bytes &b = fake::files["b.bmp"];
    EXPECT_EQ(le32(b, widthat), 40u) << "the right edge is the whole screen's again, not 9";
    // Forty pixels are 5 bytes in each of the 4 planes, 20 bytes a row, which needs no padding:
    // 118 + 400 * 20 = 8,118.
    EXPECT_EQ(b.size(), headersize + screenheight * 5 * 4);
    // Table entries are four bytes with blue first, so colour 1 starts at offset 4. Its green
    // byte, checked next, would be 0xFF if the palette of the first run were still in force.
    EXPECT_EQ(b[colourtableat + 4], 0xFF) << "colour 1 is the built-in blue again";
    EXPECT_EQ(b[colourtableat + 5], 0x00);
}
