/*
 * Linux: a name buffer holds the longest path the system takes (PATH_MAX),
 * and a word that begins with a slash is such a path, not an option.
 */
#ifndef PLAT_H
#define PLAT_H
enum { NAMEBUF = 4096, SLASHOPT = 0 };
#endif
