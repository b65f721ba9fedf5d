#include "bitmap/bitmap.h"
#include "driver/driver.h"
#include "tests/unit/unit.h"

using fake::bytes;

/* The header of a whole-screen capture with the built-in colours. */
static bytes defaultheader()
{
    // One entry for each of the 16 values a 4-bit pixel can take, in index order, because the
    // position in the table is the colour number.
    std::vector<bgr> colours;
    for (int k = 0; k < 16; k++)
        colours.push_back(builtincolour(k));
    return bitmapheader(wholesize, screenwidth, screenheight, 4, colours);
}

struct bitmap : fresh {
};

TEST_F(bitmap, whole_screen_file)
{
    // With no options the run takes all 640 by 400 pixels: 320 bytes a row make 128,000 bytes of
    // pixels behind the 118 of the header.
    ASSERT_EQ(fake::run({"shot"}), 0);
    const bytes &f = fake::files["shot.bmp"];
    ASSERT_EQ(f.size(), wholesize);
    EXPECT_EQ(bytes(f.begin(), f.begin() + headersize), defaultheader());
    // Comparing the first write as well as the file shows that the header was complete before any
    // pixel went out, not pieced together by later writes.
    EXPECT_EQ(fake::writes[0], defaultheader()) << "the header goes out in one write";
    ASSERT_EQ(fake::writes[5].size(), 4u) << "then the measured length";
    EXPECT_EQ(le32(fake::writes[5], 0), wholesize);
    EXPECT_EQ(fake::out + fake::err, "");
}

/* The length on disk is measured, not taken from the header in memory, which stays a whole screen's. */
TEST_F(bitmap, rectangle_length_is_patched)
{
    // Ten pixels of 4 bits take 5 bytes, padded to 8 for a bitmap row; five rows give 40 bytes,
    // and with the 118 of the header the file is 158 long.
    ASSERT_EQ(fake::run({"-s0,0,9,4", "shot"}), 0);
    const bytes &f = fake::files["shot.bmp"];
    ASSERT_EQ(f.size(), 158u);
    EXPECT_EQ(le32(f, sizeat), 158u);
    EXPECT_EQ(le32(f, widthat), 10u);
    EXPECT_EQ(le32(f, heightat), 5u);
    // The first write still carried the whole screen's length, so the 158 found in the file can
    // only come from the later patch.
    EXPECT_EQ(le32(fake::writes[0], sizeat), wholesize);
}

/* A stream cannot be gone back in: its header says the length from the first write on, and nothing is sought.
 */
TEST_F(bitmap, stream_gets_its_length_at_once)
{
    ASSERT_EQ(fake::run({"-s0,0,9,4", "shot"}), 0);
    const bytes file = fake::files["shot.bmp"];
    fake::reset();
    fake::streaming = true; /* and any seek fails */
    ASSERT_EQ(fake::run({"-s0,0,9,4", "shot"}), 0);
    EXPECT_EQ(fake::files["shot.bmp"], file);
    EXPECT_EQ(le32(fake::writes[0], sizeat), 158u);
    EXPECT_EQ(fake::out + fake::err, "");
}

// The extension is added only when the word has no dot anywhere. A dot in a folder name counts
// too, so "pics.old/shot" and "../shot" stay as given, while a backslash has no effect on the
// choice.
TEST_F(bitmap, name_completion)
{
    struct {
        const char *given, *created;
    } cases[] = {
        {"shot", "shot.bmp"},     {"shot.", "shot."},
        {"SHOT.BMP", "SHOT.BMP"}, {"pics.old/shot", "pics.old/shot"},
        {"../shot", "../shot"},   {"a\\b", "a\\b.bmp"},
    };
    for (auto &c : cases) {
        fake::reset();
        ASSERT_EQ(fake::run({c.given}), 0) << c.given;
        // Exactly one file must exist, so that begin() below is the one this run created.
        ASSERT_EQ(fake::files.size(), 1u);
        EXPECT_EQ(fake::files.begin()->first, c.created);
    }
}

TEST_F(bitmap, existing_file_is_emptied)
{
    // Longer than the 128,118 bytes of a whole screen, so any part of the old file that survived
    // would show in the size.
    fake::files["shot.bmp"] = bytes(200000, 0xAA);
    ASSERT_EQ(fake::run({"shot"}), 0);
    EXPECT_EQ(fake::files["shot.bmp"].size(), wholesize);

    fake::reset();
    fake::files["shot.bmp"] = bytes(200000, 0xAA);
    // Write 0, the header, takes no bytes at all, which leaves the file just as the create made
    // it.
    fake::writefail[0] = 0;
    ASSERT_EQ(fake::run({"shot"}), 3);
    EXPECT_EQ(fake::files["shot.bmp"].size(), 0u) << "old contents are gone even when the run fails";
}

/*
 * Every step of writebmp that can fail: its report, its status, and what
 * the file holds afterwards.  Writes are numbered: 0 the header, 1 to 4
 * the chunks, 5 the length.
 */
TEST_F(bitmap, failures)
{
    struct {
        const char *what;
        int32_t write = -1;  /* the write to fail, or -1 */
        // Zero or more is the number of bytes that reach the file, and a count short of the
        // request is reported as a full disk. A negative value is an error indicator negated, and
        // nothing of that write is stored.
        int32_t outcome = 0; /* its outcome */
        // Indicator values for the three steps that are not writes; 0 lets the step succeed. Each
        // case makes a single step fail, so the report can be tied to it.
        int16_t create = 0, seek = 0, close = 0;
        const char *report;
        size_t length = 0;   /* of the file afterwards */
        uint32_t bfsize = 0; /* on disk, when the header got there */
    } cases[] = {
        {.what = "create denied", .create = tixel::DENIED, .report = "shot.bmp: open: Permission denied\n"},
        {.what = "no directory",
         .create = tixel::NOTFOUND,
         .report = "shot.bmp: open: No such file or directory\n"},
        {.what = "no handle", .create = tixel::NOHANDLE, .report = "shot.bmp: open: Too many open files\n"},
        {.what = "header short",
         .write = 0,
         .outcome = 50,
         .report = "bmphder: No space left on device\n",
         .length = 50},
        {.what = "header denied",
         .write = 0,
         .outcome = -tixel::DENIED,
         .report = "bmphder: Permission denied\n"},
        {.what = "header bad handle",
         .write = 0,
         .outcome = -tixel::BADHANDLE,
         .report = "bmphder: Bad file number\n"},
        {.what = "chunk short",
         .write = 2,
         .outcome = 1234,
         .report = "tixel: No space left on device\n",
         .length = headersize + chunklines * rowbytes + 1234,
         .bfsize = wholesize},
        {.what = "chunk bad handle",
         .write = 4,
         .outcome = -tixel::BADHANDLE,
         .report = "tixel: Bad file number\n",
         .length = headersize + 3 * chunklines * rowbytes,
         .bfsize = wholesize},
        {.what = "length short",
         .write = 5,
         .outcome = 3,
         .report = "writebmp: No space left on device\n",
         .length = wholesize,
         .bfsize = wholesize}, /* three bytes of the same length reached the disk */
        {.what = "length denied",
         .write = 5,
         .outcome = -tixel::DENIED,
         .report = "writebmp: Permission denied\n",
         .length = wholesize,
         .bfsize = wholesize},
        {.what = "seek",
         .seek = tixel::BADHANDLE,
         .report = "writebmp: Bad file number\n",
         .length = wholesize,
         .bfsize = wholesize},
        {.what = "close",
         .close = tixel::DISKFULL,
         .report = "writebmp: No space left on device\n",
         .length = wholesize,
         .bfsize = wholesize},
    };
    for (auto &c : cases) {
        fake::reset();
        if (c.write >= 0)
            fake::writefail[(size_t)c.write] = c.outcome;
        fake::createfail = c.create;
        fake::seekfail = c.seek;
        fake::closefail = c.close;
        EXPECT_EQ(fake::run({"shot"}), 3) << c.what;
        EXPECT_EQ(fake::err, c.report) << c.what;
        EXPECT_EQ(fake::out, "") << c.what;
        // With the create refused there must be no entry at all. The case ends here because
        // looking the file up by index below would itself add one.
        if (c.create) {
            EXPECT_EQ(fake::files.count("shot.bmp"), 0u) << c.what;
            continue;
        }
        const bytes &f = fake::files["shot.bmp"];
        // For the short chunk, write 2 is the second chunk, so 118 + 32,000 + 1,234 = 33,352 bytes
        // remain. A run that fails keeps what it had written; the file is not removed.
        EXPECT_EQ(f.size(), c.length) << c.what;
        // The length field is compared only once a full header is on disk; the 50-byte and empty
        // files skip this.
        if (f.size() >= headersize) {
            EXPECT_EQ(le32(f, sizeat), c.bfsize) << c.what;
        }
    }
}

/*
 * The name buffer holds 128 bytes: the completed name, ": open" and the
 * terminating zero.  A name without a dot takes ".bmp" too.
 */
TEST_F(bitmap, longest_name)
{
    // The arithmetic for 117 letters: 4 more for ".bmp" make 121, 6 for ": open" make 127, and the
    // zero fills byte 128. One letter more needs 129 and is refused. Names that bring their own
    // ".bmp" reach the same limit, as nothing is added to them.
    struct {
        std::string name;
        bool fits;
    } cases[] = {
        {std::string(117, 'n'), true},
        {std::string(118, 'n'), false},
        {std::string(117, 'n') + ".bmp", true},
        {std::string(118, 'n') + ".bmp", false},
    };
    for (auto &c : cases) {
        fake::reset();
        int status = fake::run({c.name});
        if (c.fits) {
            EXPECT_EQ(status, 0) << c.name.size();
            EXPECT_EQ(fake::files.size(), 1u);
            EXPECT_EQ(fake::files.begin()->first.size(), 121u);
            EXPECT_EQ(fake::err, "");
        } else {
            EXPECT_EQ(status, 3) << c.name.size();
            EXPECT_TRUE(fake::files.empty()) << "nothing created";
            // The report shows the word as it was given, without an added extension.
            EXPECT_EQ(fake::err, c.name + ": open: File name too long\n");
        }
    }
}

/* A failed create of the longest name still has room for the report. */
TEST_F(bitmap, longest_name_open_failure)
{
    std::string name(117, 'n');
    // The name fits, so the run gets as far as the create, and the message then uses the buffer to
    // its last byte.
    fake::createfail = tixel::DENIED;
    EXPECT_EQ(fake::run({name}), 3);
    EXPECT_EQ(fake::err, name + ".bmp: open: Permission denied\n");
}

/* The header's size fields are 32 bits; the high half stays 0. */
TEST_F(bitmap, region_size_fields)
{
    int16_t fd = tixel::dcreate("shot.bmp");
    tixel::header h = tixel::bmpheader;
    // Edges are included, so 8 to 100 is 93 pixels and 16 to 50 is 35 lines. No pixels are written
    // here, which is why the file is just the header.
    ASSERT_EQ(tixel::bmphder(fd, tixel::setregion(tixel::wholescreen, "8,16,100,50"), h), 0);
    const fake::bytes &f = fake::files["shot.bmp"];
    ASSERT_EQ(f.size(), headersize);
    // Width and height stand next to each other, four bytes each with the lowest first, so one
    // comparison of eight bytes covers both with their high halves.
    EXPECT_EQ(fake::bytes(f.begin() + widthat, f.begin() + heightat + 4),
              (fake::bytes{93, 0, 0, 0, 35, 0, 0, 0}));
}
