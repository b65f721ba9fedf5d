/*
 * The headers of the 8-bit picture, in a file of their own, which TIXELR
 * keeps resident for both of its pictures of a 256-colour screen.
 */
#include "bitmap/bitmap.h"
#include "bitmap/packed.h"

namespace tixel
{

static_assert(PACKEDHDR == 1078 && PACKEDHDR + (int32_t)SCREENW * SCREENH == 257078, "a whole screen");
static_assert(PACKEDOFFBITS == PACKEDHDR && FIELDBYTES == COLOURTABLE && FIELDSIZE == BFSIZE &&
                  FIELDWIDTH == BIWIDTH && FIELDHEIGHT == BIHEIGHT,
              "the 8-bit headers' fields as the assembly puts them in");

constexpr bmpfields packedheader = bmpinfo(8, PACKEDCOLOURS, SCREENW, SCREENH);

} // namespace tixel
