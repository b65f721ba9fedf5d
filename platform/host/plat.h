/* Linux: a name buffer holds the longest path the system takes (PATH_MAX). */
#ifndef PLAT_H
#define PLAT_H
enum { NAMEBUF = 4096 };
#endif
