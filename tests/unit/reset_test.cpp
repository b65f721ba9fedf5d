#include <gtest/gtest.h>

#include "bitmap.h"
#include "capture.h"
#include "fake.h"

/*
 * A region option that leaves edges off keeps those of the rectangle the
 * geometry holds; after a reset that is the whole screen again, whatever
 * an earlier run chose, so that runs in one test program do not leak.
 */
TEST(reset, forgets_the_last_rectangle)
{
    fake::reset();
    ASSERT_EQ(fake::run({"-s0,0,9,9", "a"}), 0);
    fake::reset();
    ASSERT_EQ(fake::run({"-s600", "b"}), 0);
    EXPECT_EQ(bmpheader[BIWIDTH], 40);
    EXPECT_EQ(fake::files["b.bmp"].size(), 118u + 400 * 5 * 4);
}
