#include <gtest/gtest.h>

#include "capture.h"
#include "fake.h"

TEST(packline, worked_example)
{
    uint8_t a = 0x81, b = 0x41, g = 0x21, e = 0x11, out[4];
    packline(&a, &b, &g, &e, 1, out);
    EXPECT_EQ(out[0], 0x12);
    EXPECT_EQ(out[1], 0x48);
    EXPECT_EQ(out[2], 0x00);
    EXPECT_EQ(out[3], 0x0F);
}
