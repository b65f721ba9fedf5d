/*
 * What every step that touches a file shares: the exit codes, the standard
 * error report, the raw write's outcome and file-name completion.  It sits
 * below the bitmap, the capture and the palette, and uses only the platform.
 */
#ifndef IO_IO_H
#define IO_IO_H

#include <stdint.h>

namespace tixel
{

/* The exit codes of a run, which every step of it hands back. */
enum class exitcode : int16_t {
    success = 0,
    noname = 1,    /* no output file named: the usage text was shown */
    badoption = 2, /* on Linux: an option the program does not know, before anything was read or written */
    failure = 3, /* no palette from the chosen source, or the bitmap not created or not completely written */
};

/* The text for an indicator value: "Unknown error" outside 0..LASTTEXT, "" for a gap in the table. */
const char *errtext(int16_t e);

/* s and the platform's newline on fd. */
void putline(int16_t fd, const char *s);

/* One line on standard error: prefix and ": " when the prefix is not empty, then text. */
void report(const char *prefix, const char *text);

/* The standard error report: the same with the text for syserr. */
void report(const char *prefix);

/*
 * Write n bytes with one raw write.  0 when all went out; otherwise -1
 * with syserr set: as the failed write left it, or DISKFULL for a short count.
 */
int16_t rawwrite(int16_t fd, const void *buf, uint16_t n);

/*
 * Complete name with ext when it has no dot anywhere and open it with
 * open (dcreate or dopen): the handle, or -1 after the report.  The
 * completed name must leave room in its NAMEBUF bytes for the ": open" of
 * a failure report ("<name>: open: <text>"); a name that would not fit is
 * reported as too long, and nothing is opened.
 */
int16_t openname(const char *name, const char *ext, int16_t (*open)(const char *));

} // namespace tixel

#endif
