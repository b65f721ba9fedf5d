/*
 * The host's stand-ins for the PC-98: the four plane windows and DOS's
 * memory, loaded from image files when the run asks for them.
 */
#ifndef PLATFORM_HOST_HOST_H
#define PLATFORM_HOST_HOST_H

#include <stddef.h>
#include <stdint.h>

namespace tixel
{

constexpr size_t PLANEWIN = 32768;  /* bytes in one plane window */
constexpr size_t PLANEUSED = 32000; /* of which the screen shows 400 lines of 80 */

/* The planes of A800h, B000h, B800h and E000h. */
extern uint8_t vram[4][PLANEWIN];

/* Paint the built-in test picture into vram. */
void testpicture();

} // namespace tixel

#endif
