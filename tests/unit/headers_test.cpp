/*
 * Every core header beside the C library's maths: no core name may clash
 * with its names (y1 is also a Bessel function there).
 */
#include <cmath>

#include "bitmap/bitmap.h"
#include "capture/capture.h"
#include "driver/driver.h"
#include "io/array.h"
#include "io/indicator.h"
#include "io/io.h"
#include "io/platform.h"
#include "mcb/mcb.h"
#include "palette/palette.h"

#include <gtest/gtest.h>

using namespace tixel;

TEST(headers, beside_cmath)
{
    rect r = setregion(wholescreen, "0,0,319,199");
    EXPECT_EQ(r.lines, 200);
    EXPECT_NEAR(::y1(1.0), -0.7812, 1e-4); /* the Bessel function, not a rectangle's top edge */
}
