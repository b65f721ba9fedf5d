/*
 * What the end-to-end suites share: running the real tixel in a fresh
 * folder, and an independent reference for what it must write.
 *
 *   support::folder dir;                        a fresh, empty temporary folder
 *   dir.put("screen.img", pic.image());         a plane image for TIXEL_VRAM
 *   auto r = support::run(dir, {"shot"}, {{"TIXEL_VRAM", "screen.img"}});
 *   EXPECT_EQ(r.status, 0);
 *   EXPECT_EQ(dir.get("shot.bmp"), support::bitmap(pic, support::whole, support::defaultcolours()));
 *
 * The reference is written plainly, pixel by pixel from the screen's
 * description, and shares no code with the program.
 */
#ifndef TESTS_SUPPORT_SUPPORT_H
#define TESTS_SUPPORT_SUPPORT_H

#include <stdint.h>
#include <sys/resource.h>

#include <array>
#include <map>
#include <string>
#include <vector>

#include "tests/expected.h"
#include "tests/support/blocks.h"

namespace support
{

using bytes = std::vector<uint8_t>;

/* The expected values (tests/expected.h), by their plain names. */
using namespace expected;

/* n random palette levels, 0 to 15. */
bytes randomlevels(unsigned seed, size_t n);

/* ---- Running the program ---- */

/* A fresh folder under $TMPDIR (or /tmp), removed with all it holds when the object goes. */
class folder
{
  public:
    folder();
    ~folder();
    folder(const folder &) = delete;
    folder &operator=(const folder &) = delete;

    const std::string &path() const
    {
        return dir;
    }
    std::string at(const std::string &name) const; /* the full path of a name inside */
    void put(const std::string &name, const bytes &contents) const;
    bytes get(const std::string &name) const; /* the file's bytes; fails the test when it cannot be read */
    bool has(const std::string &name) const;  /* anything of that name exists */
    void mkdir(const std::string &name) const;

  private:
    std::string dir;
};

/*
 * Remove the tree at name below the directory open as fd (AT_FDCWD: the current one), by handle, so
 * that no path grows too long; a directory its owner may not write or enter is given the right back.
 */
void removetree(int fd, const char *name);

/* A resource limit for the child, as setrlimit takes it (soft and hard both set to value). */
struct limit {
    int resource; /* RLIMIT_FSIZE, RLIMIT_NOFILE, ... */
    rlim_t value;
};

/* The environment of the child: exactly these variables, nothing inherited from the test. */
using environment = std::map<std::string, std::string>;

struct outcome {
    int status;      /* the exit code, or -1 when a signal ended the program */
    int signal;      /* that signal, or 0 */
    std::string out; /* everything written to standard output */
    std::string err; /* and to standard error */
};

/* The path of the tixel the build made. */
const std::string &tixelpath();

/*
 * Run program with the words (argv[0] is the program's path) in dir, with
 * standard input from /dev/null and the limits applied.  SIGXFSZ is
 * ignored, so that a write past RLIMIT_FSIZE fails with EFBIG the way a
 * full disk does, instead of killing the program.
 */
outcome runprogram(const std::string &program, const folder &dir, const std::vector<std::string> &words,
                   const environment &env = {}, const std::vector<limit> &limits = {});

/* runprogram with tixel. */
outcome run(const folder &dir, const std::vector<std::string> &words, const environment &env = {},
            const std::vector<limit> &limits = {});

/* ---- The screen and the bitmap it must give ---- */

/* The four plane windows of the PC-98, A800h, B000h, B800h, E000h, 32,768 bytes each. */
struct screen {
    std::array<bytes, 4> planes;

    screen(); /* all black */

    int pixel(int x, int y) const; /* 0..15, bit k from plane k */
    void set(int x, int y, int value);

    /* The plane image TIXEL_VRAM names: the four windows in order, whole or cut to their 32,000 bytes. */
    bytes image(bool cut = false) const;

    static screen random(unsigned seed); /* every byte of every window random */
    static screen stripes();             /* pixel value (x + y) mod 16: every value, every column of a byte */
    static screen testpicture();         /* the host program's built-in picture, without TIXEL_VRAM */
};

/* A rectangle of the screen, edges included, as the program settles it: x1 a multiple of 8. */
struct rect {
    int x1, y1, x2, y2;
};
extern const rect whole;

/* The colour table: blue, green, red of each of the 16 entries. */
using colours = std::array<std::array<uint8_t, 3>, 16>;

colours defaultcolours();
colours fromrgb(const bytes &file);   /* a palette file: red, green, blue levels of each colour */
colours fromdriver(const bytes &grb); /* the resident driver's 48 bytes: green, red, blue; low four bits */

/*
 * The whole file tixel writes for this screen, rectangle and colours.
 * bfsize 0 puts the file's real length in the header; a failed run leaves
 * the 128,118 that goes out before the length is measured.
 */
bytes bitmap(const screen &s, rect r, const colours &c, uint32_t bfsize = 0);

/* ---- DOS memory for the resident palette: the blocks of tests/support/blocks.h ---- */

/* An image of DOS memory as TIXEL_ARENA names it: the blocks laid out one after another from segment 0. */
bytes dosmemory(const std::vector<mcb> &blocks);

/* ---- A whole real-mode memory image, as an emulator's debugger dumps 0000:0000 to FFFF:000F ---- */

/* 1,048,576 bytes, the file offset of every byte its linear address, with the screen's 32,000 bytes of
   each plane at A8000h, B0000h, B8000h and E0000h and zeros elsewhere. */
bytes realmemory(const screen &s);

} // namespace support

#endif
