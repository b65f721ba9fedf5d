#include "capture/capture.h"
#include "io/io.h"
#include "io/platform.h"
#include "tests/unit/unit.h"

using fake::bytes;
using tixel::wholescreen;

struct capture : fresh {
};

/* Marks the first pixel of a screen line in plane A800h, so a row shows which line it came from. */
static void markline(int y)
{
    fake::planes[0][80 * y] |= 0x80;
}

TEST_F(capture, whole_screen_goes_bottom_up_in_four_chunks)
{
    markline(399);
    fake::planes[3][79] = 0x01; /* line 0, pixel 639, plane E000h */
    ASSERT_EQ(fake::run({"shot"}), 0);

    ASSERT_EQ(fake::writes.size(), 6u); /* header, four chunks, length */
    for (int i = 1; i <= 4; i++)
        EXPECT_EQ(fake::writes[i].size(), 32000u);
    EXPECT_EQ(fake::writes[1][0], 0x10);     /* the first row is line 399 */
    EXPECT_EQ(fake::writes[4][31999], 0x08); /* the last row is line 0 */
    EXPECT_EQ(fake::ports, (std::vector<std::pair<uint16_t, uint8_t>>{{0x6A, 0x01}}));
}

TEST_F(capture, chunks_follow_the_rectangle)
{
    struct {
        const char *region;
        std::vector<size_t> sizes;
    } cases[] = {
        {"0,0,319,199", {16000, 16000}},
        {"100,50,200,150", {5600, 56}},
        {"0,0,639,99", {32000}},
        {"0,0,639,199", {32000, 32000}},
        {"0,100,639,399", {32000, 32000, 32000}},
        {"632,0", {400, 400, 400, 400}}, /* reads run to offset 32,078, inside the window */
        {"0,399,0,399", {4}},
        {"0,0,7,100", {400, 4}},
    };
    for (auto &c : cases) {
        fake::reset();
        ASSERT_EQ(fake::run({std::string("-s") + c.region, "shot"}), 0) << c.region;
        std::vector<size_t> got;
        for (size_t i = 1; i + 1 < fake::writes.size(); i++)
            got.push_back(fake::writes[i].size());
        EXPECT_EQ(got, c.sizes) << c.region;
    }
}

/* The pixels right of x2 that share its plane byte are taken with their screen values. */
TEST_F(capture, last_byte_keeps_pixels_past_the_right_edge)
{
    fake::planes[0][80 * 10 + 1] = 0xFF;
    fake::planes[2][80 * 10 + 1] = 0x01;
    ASSERT_EQ(fake::run({"-s0,10,9,10", "shot"}), 0);
    EXPECT_EQ(fake::writes[1], (bytes{0, 0, 0, 0, 0x11, 0x11, 0x11, 0x15}));
}

TEST_F(capture, failed_chunk_write)
{
    /* A failure keeps the indicator the platform set; a short count is a full disk. */
    struct {
        int32_t outcome;
        const char *text;
    } cases[] = {
        {-tixel::DENIED, "Permission denied"},
        {-tixel::BADHANDLE, "Bad file number"},
        {-(tixel::LASTTEXT + 1), "Unknown error"},
        {1000, "No space left on device"},
        {0, "No space left on device"},
    };
    for (auto &c : cases) {
        fake::reset();
        int16_t fd = tixel::dcreate("shot.bmp");
        fake::writefail[1] = c.outcome;
        EXPECT_EQ(tixel::tixel(fd, wholescreen), -1) << c.outcome;
        EXPECT_STREQ(tixel::errtext(tixel::syserr), c.text) << c.outcome;
        EXPECT_EQ(fake::writes.size(), 2u) << "nothing is written after the failure";
        size_t kept = c.outcome > 0 ? (size_t)c.outcome : 0;
        EXPECT_EQ(fake::files["shot.bmp"].size(), 32000 + kept);
    }
}

TEST_F(capture, mode_is_set_even_when_the_first_write_fails)
{
    int16_t fd = tixel::dcreate("shot.bmp");
    fake::writefail[0] = -tixel::DENIED;
    EXPECT_EQ(tixel::tixel(fd, wholescreen), -1);
    EXPECT_EQ(fake::ports, (std::vector<std::pair<uint16_t, uint8_t>>{{0x6A, 0x01}}));
}
