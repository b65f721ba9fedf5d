/* MS-DOS: a name buffer of 128 bytes holds any path DOS takes, with room to spare. */
#ifndef PLAT_H
#define PLAT_H
enum { NAMEBUF = 128 };
#endif
