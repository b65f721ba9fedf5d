/* The unit tests' platform takes DOS's name buffers and option prefixes, so that their limits are tested. */
#ifndef PLAT_H
#define PLAT_H
enum { NAMEBUF = 128, SLASHOPT = 1 };
#endif
