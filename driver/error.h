/*
 * The standard error report, the raw write's outcome and file-name
 * completion: what every step that touches a file shares.
 */
#ifndef ERROR_H
#define ERROR_H

#include <stdint.h>

extern int16_t syserr;

/* The text for an indicator value: "Unknown error" outside 0..36, "" for a gap in the table. */
const char *errtext(int16_t e);

/* s and the platform's newline on fd. */
void putline(int16_t fd, const char *s);

/* One line on standard error: prefix and ": " when the prefix is not empty, the text for syserr. */
void report(const char *prefix);

/*
 * Write n bytes with one raw write.  0 when all went out; otherwise -1
 * with syserr set: 13 for DOS code 5, 9 for code 6, 28 for a short count.
 */
int16_t rawwrite(int16_t fd, const void *buf, uint16_t n);

/*
 * Copy name into buf (NAMEBUF bytes) and append ext when the name has no
 * dot anywhere.  The completed name must leave room for the ": open" of a
 * failure report; when it would not, the name is reported as too long and
 * the result is -1, with nothing written to buf.
 */
int16_t fullname(char *buf, const char *name, const char *ext);

/* Report a failed open of the completed name in buf: "<name>: open: <text>". */
void openfail(char *buf);

#endif
