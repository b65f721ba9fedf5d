/*
 * Every core header beside the C library's maths and the random numbers:
 * no core name may clash with theirs (y1 is also a Bessel function there).
 */
#include <cmath>
#include <random>

#include "bitmap/bitmap.h"
#include "capture/capture.h"
#include "driver/driver.h"
#include "io/array.h"
#include "io/io.h"
#include "io/platform.h"
#include "palette/palette.h"

#include <gtest/gtest.h>

using namespace tixel;

TEST(headers, beside_cmath_and_random)
{
    std::mt19937 gen(1);
    rect r = setregion(wholescreen, "0,0,319,199");
    EXPECT_EQ(r.lines, 200);
    EXPECT_NEAR(::y1(1.0), -0.7812, 1e-4); /* the Bessel function, not a rectangle's top edge */
    EXPECT_NE(gen(), 0u);
}
