/*
 * The headers of the 8-bit picture, in a file of their own, which TIXELR
 * keeps resident for both of its pictures of a 256-colour screen.
 */
#include "bitmap/bitmap.h"
#include "bitmap/screen256.h"

namespace tixel
{

static_assert(HDR256 == 1078 && HDR256 + (int32_t)SCREENW * SCREENH == 257078, "a whole screen");

constexpr bmpfields header256 = bmpinfo(8, COLOURS256, SCREENW, SCREENH);

} // namespace tixel
