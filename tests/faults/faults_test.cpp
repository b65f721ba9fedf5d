/*
 * Every fault a run can meet, end to end: a disk that fills up anywhere,
 * a file that cannot be created or opened, bad palette and image files,
 * awkward names.  Each case checks the exit code, both streams byte for
 * byte, and the whole folder afterwards: the files a run may change hold
 * exactly the bytes they must, and nothing else in the folder moved.
 */
#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>

#include <gtest/gtest.h>

#include "tests/support/support.h"

using namespace support;

static const std::string U = usagetext;
static const std::string SIZES =
    "img: not a plane or memory image: it must hold 131072, 128000 or 1048576 bytes\n";

/* ---- The folder as a whole ---- */

struct entry {
    mode_t mode; /* type and permissions */
    bytes data;  /* a file's contents; empty for a directory */
    bool operator==(const entry &o) const
    {
        return mode == o.mode && data == o.data;
    }
};
using tree = std::map<std::string, entry>;

/* Everything below the directory open as fd, by relative name; by handle, so that no path grows too long. */
static void gather(int fd, const std::string &prefix, tree &t)
{
    DIR *d = fdopendir(dup(fd));
    struct dirent *e;

    while (d && (e = readdir(d)) != nullptr) {
        std::string name = e->d_name;
        struct stat st;
        if (name == "." || name == ".." || fstatat(fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) < 0)
            continue;
        entry &en = t[prefix + name];
        en.mode = st.st_mode;
        if (!S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode))
            continue; /* a named pipe would hold the open: its mode is all there is to compare */
        int sub = openat(fd, name.c_str(), O_RDONLY | O_NOFOLLOW);
        if (sub < 0)
            continue;
        if (S_ISDIR(st.st_mode))
            gather(sub, prefix + name + "/", t);
        else {
            char buf[65536];
            ssize_t n;
            while ((n = read(sub, buf, sizeof buf)) > 0)
                en.data.insert(en.data.end(), buf, buf + n);
        }
        close(sub);
    }
    if (d)
        closedir(d);
}

static tree snapshot(const folder &dir)
{
    tree t;
    int fd = open(dir.path().c_str(), O_RDONLY | O_DIRECTORY);
    gather(fd, "", t);
    close(fd);
    return t;
}

/* What differs between two trees, one line a name; "" when nothing does. */
static std::string differences(const tree &want, const tree &got)
{
    std::string d;
    for (auto &w : want) {
        auto g = got.find(w.first);
        std::string name = w.first.size() > 60 ? "..." + w.first.substr(w.first.size() - 57) : w.first;
        if (g == got.end()) {
            d += name + ": missing\n";
            continue;
        }
        if (g->second.mode != w.second.mode)
            d += name + ": mode " + std::to_string(g->second.mode) + ", not " +
                 std::to_string(w.second.mode) + "\n";
        if (g->second.data != w.second.data) {
            size_t i = 0;
            while (i < g->second.data.size() && i < w.second.data.size() &&
                   g->second.data[i] == w.second.data[i])
                i++;
            d += name + ": " + std::to_string(g->second.data.size()) + " bytes, not " +
                 std::to_string(w.second.data.size()) + ", first difference at " + std::to_string(i) + "\n";
        }
    }
    for (auto &g : got)
        if (!want.count(g.first))
            d += g.first + ": should not be there\n";
    return d;
}

/* ---- Running as someone the folder's permissions bind ---- */

/*
 * As root the cases that need an ordinary user run tixel as nobody, who may not reach the build
 * folder (a clone made by mktemp -d is private to root).  So nobody runs a copy of tixel, from a
 * folder of its own under /tmp that anyone may enter; the copy goes when the tests end.
 */
static std::string usercopy;

static void removeusercopy()
{
    (void)unlink(usercopy.c_str());
    (void)rmdir(usercopy.substr(0, usercopy.rfind('/')).c_str());
}

static bool makeusercopy()
{
    char dir[] = "/tmp/tixel-nobody-XXXXXX";
    if (!mkdtemp(dir) || chmod(dir, 0755) != 0)
        return false;
    usercopy = std::string(dir) + "/tixel";
    atexit(removeusercopy);
    std::ifstream from(tixelpath(), std::ios::binary);
    std::ofstream to(usercopy, std::ios::binary);
    to << from.rdbuf();
    to.close();
    return from && to && chmod(usercopy.c_str(), 0755) == 0;
}

/* Why the cases that need an ordinary user cannot run here, or "" when they can. */
static std::string nouser()
{
    if (geteuid() != 0)
        return ""; /* the tests' own user is bound already */
    if (access("/usr/bin/setpriv", X_OK) != 0)
        return "running as root, and setpriv is missing to become nobody";
    static const bool copied = makeusercopy();
    if (!copied)
        return "running as root, and no copy of tixel could be made for nobody under /tmp";
    return "";
}

/* tixel as nobody when the tests run as root, so that a refused permission is refused. */
static outcome runasuser(const folder &dir, const std::vector<std::string> &words,
                         const environment &env = {})
{
    if (geteuid() != 0)
        return run(dir, words, env);
    std::vector<std::string> all = {"--reuid=65534", "--regid=65534", "--clear-groups", usercopy};
    all.insert(all.end(), words.begin(), words.end());
    return runprogram("/usr/bin/setpriv", dir, all, env);
}

/* The mode of a file the program creates: read and write for all, less the umask it inherits. */
static mode_t created()
{
    mode_t mask = umask(0);
    umask(mask);
    return S_IFREG | (0666 & ~mask);
}

/* ---- The disk fills up ---- */

/*
 * A file-size limit swept across every place a write can come up short:
 * inside the header, around each chunk's end, at the file's full length.
 * The file an earlier run left is emptied first and then holds exactly
 * what fitted; the plane image and the palette file keep their bytes.
 * The length patch rewrites bytes 2 to 5 of a file already longer than
 * that, so no size limit can cut it short; the fake's tests fail it.
 */
TEST(diskfull, every_place_a_write_can_stop)
{
    screen pic = screen::random(31);
    bytes pal = randomlevels(3, 48);
    struct {
        const char *what;
        std::vector<std::string> words;
        rect r;
        colours c;
        size_t chunk; /* bytes of a chunk of 100 rows */
    } shapes[] = {
        {"whole screen", {"shot"}, whole, defaultcolours(), chunklines * rowbytes},
        /* 93 pixels, 12 plane bytes: rows of 48 bytes, 250 lines in chunks of 4,800, 4,800 and 2,400 */
        {"rectangle", {"-s8,0,100,249", "-ppal", "shot"}, {8, 0, 100, 249}, fromrgb(pal), 4800},
    };
    for (auto &s : shapes) {
        bytes complete = bitmap(pic, s.r, s.c), unpatched = bitmap(pic, s.r, s.c, wholesize);
        size_t total = complete.size();
        std::vector<size_t> limits = {
            0, 1, sizeat, sizeat + 3, sizeat + 4, headersize - 1, headersize, headersize + 1};
        for (size_t end = headersize + s.chunk; end < total; end += s.chunk)
            limits.insert(limits.end(), {end - 1, end, end + 1});
        limits.insert(limits.end(), {total - 1, total});
        for (size_t limit : limits) {
            SCOPED_TRACE(std::string(s.what) + ", limit " + std::to_string(limit));
            folder dir;
            dir.put("screen.img", pic.image());
            dir.put("pal.rgb", pal);
            dir.put("shot.bmp", bytes(200000, 0xAA));
            tree want = snapshot(dir);
            outcome o = run(dir, s.words, {{"TIXEL_VRAM", "screen.img"}}, {{RLIMIT_FSIZE, (rlim_t)limit}});

            bool fits = limit >= total;
            EXPECT_EQ(o.status, fits ? 0 : 3);
            EXPECT_EQ(o.signal, 0);
            EXPECT_EQ(o.out, "");
            EXPECT_EQ(o.err, fits                 ? ""
                             : limit < headersize ? "bmphder: No space left on device\n"
                                                  : "tixel: No space left on device\n");
            want["shot.bmp"].data =
                fits ? complete : bytes(unpatched.begin(), unpatched.begin() + (long)limit);
            EXPECT_EQ(differences(want, snapshot(dir)), "");
        }
    }
}

/* ---- Files that cannot be created or opened ---- */

struct refusal {
    std::string what;
    std::vector<std::string> words;
    environment env;
    std::function<void(const folder &)> setup;
    std::string report; /* the one line on standard error */
};

/* Each refused run ends with status 3 and its one line, before anything in the folder changes. */
static void refused(const refusal &c, const std::function<outcome(const folder &, const refusal &)> &how)
{
    SCOPED_TRACE(c.what);
    folder dir;
    dir.put("shot.bmp", {'o', 'l', 'd'});
    dir.put("screen.img", screen::random(5).image(true));
    if (c.setup)
        c.setup(dir);
    tree want = snapshot(dir);
    outcome o = how(dir, c);
    EXPECT_EQ(o.status, 3);
    EXPECT_EQ(o.signal, 0);
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(o.err, c.report);
    EXPECT_EQ(differences(want, snapshot(dir)), "");
}

/* A named pipe: opening it must not wait for the other end, or a batch run would hang. */
static void fifo(const folder &dir, const char *name)
{
    ASSERT_EQ(mkfifo(dir.at(name).c_str(), 0644), 0);
}

/* A refused case run as the tests' own user. */
static outcome plainly(const folder &dir, const refusal &c)
{
    return run(dir, c.words, c.env);
}

static void put(const folder &dir, const char *name, const bytes &b, mode_t mode = 0644)
{
    dir.put(name, b);
    ASSERT_EQ(chmod(dir.at(name).c_str(), mode), 0);
}

TEST(refused, files_the_program_cannot_use)
{
    bytes high = randomlevels(4, 48);
    high[47] = 16;
    const refusal cases[] = {
        {"output: a name that is a directory",
         {"x"},
         {},
         [](const folder &d) { d.mkdir("x.bmp"); },
         "x.bmp: open: Is a directory\n"},
        {"output: a directory named with its extension",
         {"sub.d"},
         {},
         [](const folder &d) { d.mkdir("sub.d"); },
         "sub.d: open: Is a directory\n"},
        {"output: a missing directory",
         {"none/shot"},
         {},
         nullptr,
         "none/shot.bmp: open: No such file or directory\n"},
        {"output: a file on the path", {"shot.bmp/x"}, {}, nullptr, "shot.bmp/x: open: Not a directory\n"},
        {"output: a name component longer than Linux takes",
         {std::string(256, 'n')},
         {},
         nullptr,
         std::string(256, 'n') + ".bmp: open: File name too long\n"},
        {"output: a loop of symbolic links",
         {"loop"},
         {},
         [](const folder &d) { ASSERT_EQ(symlink("loop.bmp", d.at("loop.bmp").c_str()), 0); },
         "loop.bmp: open: Too many levels of symbolic links\n"},
        {"palette: missing", {"-ppal", "shot"}, {}, nullptr, "pal.rgb: open: No such file or directory\n"},
        {"palette: a directory",
         {"-ppal", "shot"},
         {},
         [](const folder &d) { d.mkdir("pal.rgb"); },
         "pal.rgb: open: Is a directory\n"},
        {"palette: empty",
         {"-ppal", "shot"},
         {},
         [](const folder &d) { d.put("pal.rgb", {}); },
         "readpalette: Error 0\n"},
        {"palette: 47 bytes",
         {"-ppal", "shot"},
         {},
         [](const folder &d) { d.put("pal.rgb", randomlevels(1, 47)); },
         "readpalette: Error 0\n"},
        {"palette: a level above 15",
         {"-ppal", "shot"},
         {},
         [&](const folder &d) { d.put("pal.rgb", high); },
         "readpalette: Invalid argument\n"},
        {"palette: a named pipe nobody writes",
         {"-ppal", "shot"},
         {},
         [](const folder &d) { fifo(d, "pal.rgb"); },
         "readpalette: Error 0\n"},
        {"output: a named pipe nobody reads",
         {"x"},
         {},
         [](const folder &d) { fifo(d, "x.bmp"); },
         "x.bmp: open: No such device or address\n"},
        {"planes: a named pipe nobody writes",
         {"shot"},
         {{"TIXEL_VRAM", "img"}},
         [](const folder &d) { fifo(d, "img"); },
         SIZES},
        {"planes: missing",
         {"shot"},
         {{"TIXEL_VRAM", "img"}},
         nullptr,
         "img: open: No such file or directory\n"},
        {"planes: a directory",
         {"shot"},
         {{"TIXEL_VRAM", "img"}},
         [](const folder &d) { d.mkdir("img"); },
         "img: open: Is a directory\n"},
        {"planes: a file whose read fails",
         {"shot"},
         {{"TIXEL_VRAM", "/proc/self/mem"}}, /* opens, but nothing is mapped at its offset 0 */
         nullptr,
         "/proc/self/mem: read: Bad file number\n"},
        {"arena: missing",
         {"-_", "shot"},
         {{"TIXEL_ARENA", "img"}},
         nullptr,
         "img: open: No such file or directory\n"},
        {"arena: a directory",
         {"-_", "shot"},
         {{"TIXEL_ARENA", "img"}},
         [](const folder &d) { d.mkdir("img"); },
         "img: open: Is a directory\n"},
    };
    for (auto &c : cases)
        refused(c, plainly);
}

/*
 * The bitmap never goes over a file the run read, however the two names
 * are spelt: the palette file, which a bare -p before a word of its own
 * makes the output too, or the screen's image.
 */
TEST(refused, files_read_as_the_output)
{
    const bytes pal = randomlevels(9, 48);
    auto palette = [pal](const folder &d) {
        d.mkdir("dl");
        d.put("dl/sixteen.rgb", pal);
    };
    const refusal cases[] = {
        {"a blank after -p",
         {"-p", "dl/sixteen.rgb", "shot"},
         {},
         palette,
         "dl/sixteen.rgb: open: Input file, not overwritten\n"},
        {"named once completed, once as it stands",
         {"-pdl/sixteen", "dl/sixteen.rgb"},
         {},
         palette,
         "dl/sixteen.rgb: open: Input file, not overwritten\n"},
        {"another path to it",
         {"-pdl/sixteen", "dl/../dl/./sixteen.rgb"},
         {},
         palette,
         "dl/../dl/./sixteen.rgb: open: Input file, not overwritten\n"},
        {"a hard link",
         {"-pdl/sixteen", "hard"},
         {},
         [palette](const folder &d) {
             palette(d);
             ASSERT_EQ(link(d.at("dl/sixteen.rgb").c_str(), d.at("hard.bmp").c_str()), 0);
         },
         "hard.bmp: open: Input file, not overwritten\n"},
        {"a symbolic link",
         {"-p", "soft.rgb"},
         {},
         [palette](const folder &d) {
             palette(d);
             ASSERT_EQ(symlink("dl/sixteen.rgb", d.at("soft.rgb").c_str()), 0);
         },
         "soft.rgb: open: Input file, not overwritten\n"},
        {"the screen's image",
         {"screen.img"},
         {{"TIXEL_VRAM", "screen.img"}},
         nullptr,
         "screen.img: open: Input file, not overwritten\n"},
    };
    for (auto &c : cases)
        refused(c, plainly);
    /* standard output, "-", opened by the shell to append to the palette file */
    refused({"standard output", {"-pdl/sixteen", "-"}, {}, palette, "-: open: Input file, not overwritten\n"},
            [](const folder &dir, const refusal &c) {
                return runprogram(
                    "/bin/sh", dir,
                    {"-c", "exec \"$0\" \"$1\" \"$2\" >>dl/sixteen.rgb", tixelpath(), c.words[0], c.words[1]},
                    c.env);
            });
}

/* A plane image must hold four whole windows, four screens' worth or all real-mode memory: nothing else. */
TEST(refused, plane_images_of_the_wrong_size)
{
    for (size_t size : {(size_t)0, (size_t)1, (size_t)127999, (size_t)128001, (size_t)131071, (size_t)131073,
                        (size_t)1048575, (size_t)1048577}) {
        refusal c = {std::to_string(size) + " bytes",
                     {"shot"},
                     {{"TIXEL_VRAM", "img"}},
                     [size](const folder &d) { d.put("img", bytes(size, 0x5A)); },
                     SIZES};
        refused(c, plainly);
    }
}

/*
 * Permissions bind only an ordinary user: as root, the program runs as nobody for these.  Each case
 * refuses the owner of the folder as well, so that the suite means the same run by root or by anyone.
 */
TEST(refused, permission_denied)
{
    std::string why = nouser();
    if (!why.empty())
        GTEST_SKIP() << why;
    auto perms = [](mode_t mode) {
        return [mode](const folder &d) { ASSERT_EQ(chmod(d.path().c_str(), mode), 0); };
    };
    const refusal cases[] = {
        {"output: a new file in a read-only directory",
         {"new"},
         {},
         perms(0555),
         "new.bmp: open: Permission denied\n"},
        {"output: a directory the user cannot enter",
         {"locked/shot"},
         {},
         [&](const folder &d) {
             perms(0777)(d);
             d.mkdir("locked");
             ASSERT_EQ(chmod(d.at("locked").c_str(), 0666), 0);
         },
         "locked/shot.bmp: open: Permission denied\n"},
        {"output: a read-only file",
         {"shot"},
         {},
         [&](const folder &d) {
             perms(0777)(d);
             put(d, "shot.bmp", {'o', 'l', 'd'}, 0444);
         },
         "shot.bmp: open: Permission denied\n"},
        {"palette: unreadable",
         {"-ppal", "shot"},
         {},
         [&](const folder &d) {
             perms(0777)(d);
             put(d, "pal.rgb", randomlevels(2, 48), 0);
         },
         "pal.rgb: open: Permission denied\n"},
        {"planes: unreadable",
         {"shot"},
         {{"TIXEL_VRAM", "screen.img"}},
         [&](const folder &d) {
             perms(0777)(d);
             ASSERT_EQ(chmod(d.at("screen.img").c_str(), 0), 0);
         },
         "screen.img: open: Permission denied\n"},
    };
    for (auto &c : cases)
        refused(c, [](const folder &dir, const refusal &c) { return runasuser(dir, c.words, c.env); });
}

/*
 * No file handle left: standard input, output and error hold the only
 * three the limit allows.  A dynamically linked program could not even
 * load its C library that way, so these cases run a statically linked tixel.
 */
TEST(refused, no_handle_left)
{
#ifndef TIXEL_STATIC
    GTEST_SKIP() << "no statically linked tixel in a sanitized build";
#else
    if (getenv("TIXEL_MEMCHECK"))
        GTEST_SKIP() << "valgrind itself needs handles beyond the limit";
    const refusal cases[] = {
        {"output", {"shot"}, {}, nullptr, "shot.bmp: open: Too many open files\n"},
        {"palette",
         {"-ppal", "shot"},
         {},
         [](const folder &d) { d.put("pal.rgb", randomlevels(1, 48)); },
         "pal.rgb: open: Too many open files\n"},
        {"planes",
         {"shot"},
         {{"TIXEL_VRAM", "screen.img"}},
         nullptr,
         "screen.img: open: Too many open files\n"},
    };
    for (auto &c : cases)
        refused(c, [](const folder &dir, const refusal &c) {
            return runprogram(TIXEL_STATIC, dir, c.words, c.env, {{RLIMIT_NOFILE, 3}});
        });
#endif
}

/* ---- The DOS memory image ---- */

/* The driver's block must hold its 48 levels: an image cut one byte short of them has no driver. */
TEST(arena, cut_at_the_levels)
{
    bytes grb = randomlevels(9, 48);
    bytes full = dosmemory({{'Z', 8, 4, driverblock(grb)}});
    screen pic = screen::random(6);
    for (size_t size : {(size_t)0, full.size() - 1, full.size(), full.size() + 1}) {
        SCOPED_TRACE(std::to_string(size) + " bytes");
        folder dir;
        bytes arena = full;
        arena.resize(size, 0);
        dir.put("arena", arena);
        dir.put("screen.img", pic.image());
        tree want = snapshot(dir);
        outcome o = run(dir, {"-_", "shot"}, {{"TIXEL_ARENA", "arena"}, {"TIXEL_VRAM", "screen.img"}});
        bool found = size >= full.size();
        EXPECT_EQ(o.status, found ? 0 : 3);
        EXPECT_EQ(o.out, found ? "" : notfound);
        EXPECT_EQ(o.err, "");
        if (found)
            want["shot.bmp"] = {created(), bitmap(pic, whole, fromdriver(grb))};
        EXPECT_EQ(differences(want, snapshot(dir)), "");
    }
}

/*
 * A whole memory image in which no chain of DOS's memory blocks can be
 * found: each refused with the same line, before anything else happens.
 * The look-alikes are those a search less careful would take.
 */
TEST(arena, no_chain_in_a_memory_image)
{
    const std::string nochain =
        "img: no chain of DOS memory blocks below A000h: TIXEL_MCB can name its first block\n";
    bytes drv = driverblock(randomlevels(10, 48));
    struct {
        const char *what;
        std::vector<std::pair<uint16_t, std::vector<mcb>>> blocks; /* each run of blocks at its segment */
    } cases[] = {
        {"no blocks at all", {}},
        {"look-alikes",
         {{0x0100, {{'M', 0x70, 4, drv}}},                                          /* leads into zeros */
          {0x0200, {{'M', 0x70, 4, drv}, {'Z', 0, 4, {}}}},                         /* two blocks only */
          {0x0300, {{'M', 8, 4, {}}, {'M', 8, 4, {}}, {'M', 8, 4, {}}}},            /* no last block */
          {0x0400, {{'M', 8, 4, {}}, {'M', 0x70, 4, drv}, {'Z', 0, 0xA000, {}}}}}}, /* ends past A000h */
        {"a chain running off the image",
         {{0x0100, {{'M', 8, 0x10, {}}, {'M', 0x70, 4, drv}, {'M', 0, 0x9FFF - 0x0116 - 1, {}}}},
          {0x9FFF, {{'M', 8, 0x6000, {}}}}}},
        {"a chain above A000h only",
         {{0xC800, {{'M', 8, 0x10, {}}, {'M', 0x70, 4, drv}, {'Z', 0, 0x10, {}}}}}},
    };
    for (auto &c : cases) {
        bytes mem = realmemory(screen::random(11));
        for (auto &b : c.blocks)
            putblocks(mem, b.first, b.second);
        refusal r = {c.what,
                     {"-_", "shot"},
                     {{"TIXEL_ARENA", "img"}},
                     [mem](const folder &d) { d.put("img", mem); },
                     nochain};
        refused(r, plainly);
    }
    for (const char *mcb : {"mem", "10000", "0x", "h", "-1", "12 "}) {
        refusal r = {std::string("TIXEL_MCB ") + mcb,
                     {"-_", "shot"},
                     {{"TIXEL_ARENA", "img"}, {"TIXEL_MCB", mcb}},
                     [](const folder &d) {
                         d.put("img", dosmemory({{'Z', 8, 4, {}}}));
                     },
                     "TIXEL_MCB: not a segment: it must be a hexadecimal number from 0 to FFFF\n"};
        refused(r, plainly);
    }
}

/* ---- Images and files a run does not need ---- */

/* A run in a folder that holds one file it must leave alone, and what it must give: the test of each
 * case below and of the command line's. */
struct plainrun {
    std::vector<std::string> words;
    environment env = {};
    int status = 0;
    std::string out = "", err = "";
    bool shot = false;      /* shot.bmp is written, with the test picture */
    bool outbegins = false; /* out is only how standard output begins */
};

static void plainruns(const std::vector<plainrun> &cases)
{
    for (auto &c : cases) {
        std::string words = "words:";
        for (auto &w : c.words)
            words += " " + w;
        SCOPED_TRACE(words);
        folder dir;
        dir.put("keep", {1, 2, 3});
        tree want = snapshot(dir);
        outcome o = run(dir, c.words, c.env);
        EXPECT_EQ(o.status, c.status);
        EXPECT_EQ(c.outbegins ? o.out.substr(0, c.out.size()) : o.out, c.out);
        EXPECT_EQ(o.err, c.err);
        if (c.shot)
            want["shot.bmp"] = {created(), bitmap(screen::testpicture(), whole, defaultcolours())};
        EXPECT_EQ(differences(want, snapshot(dir)), "");
    }
}

/*
 * An image is read only by the run that needs it, as on DOS the memory is
 * only looked at then: a variable naming a file long gone costs a run
 * that does not need it nothing, and the failures a run meets first come
 * first.  --help and --version read, create and write nothing at all.
 */
TEST(untouched, images_and_files_a_run_does_not_need)
{
    const environment both = {{"TIXEL_VRAM", "gone.bin"}, {"TIXEL_ARENA", "gone.bin"}};
    plainruns({
        /* the arena, without -_ */
        {.words = {"shot"}, .env = {{"TIXEL_ARENA", "gone.bin"}}, .shot = true},
        /* both, with no output name */
        {.words = {"-_"}, .env = both, .status = 1, .out = U},
        /* the planes, after a palette file that fails */
        {.words = {"-pmissing", "shot"},
         .env = both,
         .status = 3,
         .err = "missing.rgb: open: No such file or directory\n"},
        /* the planes, after no resident palette */
        {.words = {"-_", "shot"}, .env = {{"TIXEL_VRAM", "gone.bin"}}, .status = 3, .out = notfound},
        /* the planes, once the palette is settled */
        {.words = {"-_", "shot"},
         .env = both,
         .status = 3,
         .err = "gone.bin: open: No such file or directory\n"},
        /* --help: the usage line, then the summary */
        {.words = {"-pmissing", "-_", "shot", "--help", "--version"},
         .env = both,
         .out = U + "Capture ",
         .outbegins = true},
        {.words = {"-x", "--version", "shot", "--help"}, .env = both, .out = "tixel " TIXEL_VERSION "\n"},
    });
}

/* ---- The command line ---- */

/* The usage text for every option it does not know and once more without a name; exit code 1 without one. */
TEST(commandline, usage_and_exit_codes)
{
    plainruns({
        {.words = {}, .status = 1, .out = U},
        {.words = {"-s0,0,9,9", "-pcols"}, .status = 1, .out = U},
        {.words = {"-_"}, .status = 1, .out = U},
        {.words = {"-_", "shot"}, .status = 3, .out = notfound},
        {.words = {"shot", "second"}, .shot = true},
    });
}

/* An option the program does not know ends the run, the usage on standard error: nothing is read or written.
 */
TEST(commandline, unknown_options_refused)
{
    const environment gone = {{"TIXEL_VRAM", "gone.bin"}, {"TIXEL_FONT", "gone.rom"}};
    plainruns({
        {.words = {"-x"}, .env = gone, .status = 2, .err = "-x: unknown option\n" + U},
        {.words = {"-x", "shot"}, .env = gone, .status = 2, .err = "-x: unknown option\n" + U},
        {.words = {"--visibl", "v5"}, .env = gone, .status = 2, .err = "--visibl: unknown option\n" + U},
        {.words = {"shot", "-s0,0,9,9", "\xB0"},
         .env = gone,
         .status = 2,
         .err = "\xB0: unknown option\n" + U},
        {.words = {"\xB0name"}, .env = gone, .status = 2, .err = "\xB0name: unknown option\n" + U},
        {.words = {"--helpme", "--Version", "shot"},
         .env = gone,
         .status = 2,
         .err = "--helpme: unknown option\n" + U},
        {.words = {"--visible", "-ppal", "-P", "/x"},
         .env = gone,
         .status = 3,
         .err = "pal.rgb: open: No such file or directory\n"}, /* all known: /x is a file name */
    });
}

/* ---- Names ---- */

/* The completed name is what is created, whatever its bytes; a name is only an option by its first byte. */
TEST(names, completed_and_created)
{
    struct {
        std::vector<std::string> words;
        const char *created; /* nullptr: nothing is */
        std::string out;
    } cases[] = {
        {{"shot"}, "shot.bmp", ""},
        {{"shot."}, "shot.", ""},
        {{"sub.d/shot"}, "sub.d/shot", ""},
        {{"./shot"}, "shot", ""},
        {{"Shot.BMP"}, "Shot.BMP", ""},
        {{"sub.d/../plain"}, "plain", ""},
        {{"shot\xB0"}, "shot\xB0.bmp", ""},
        {{"\x83\x56\x83\x87\x83\x62\x83\x67"}, "\x83\x56\x83\x87\x83\x62\x83\x67.bmp", ""},
        {{"caf\xE9.Bmp"}, "caf\xE9.Bmp", ""},
        {{"-p\xB0", "shot"}, "shot.bmp", ""}, /* the palette file is B0h.rgb */
    };
    screen pic = screen::random(8);
    bytes pal = randomlevels(6, 48);
    for (auto &c : cases) {
        SCOPED_TRACE(c.words[0]);
        folder dir;
        dir.mkdir("sub.d");
        dir.put("screen.img", pic.image());
        dir.put("\xB0.rgb", pal);
        tree want = snapshot(dir);
        outcome o = run(dir, c.words, {{"TIXEL_VRAM", "screen.img"}});
        EXPECT_EQ(o.status, c.created ? 0 : 1);
        EXPECT_EQ(o.out, c.out);
        EXPECT_EQ(o.err, "");
        if (c.created)
            want[c.created] = {created(),
                               bitmap(pic, whole, c.words.size() > 1 ? fromrgb(pal) : defaultcolours())};
        EXPECT_EQ(differences(want, snapshot(dir)), "");
    }
}

/* A name with a dot is used as it stands: the longest one the 4,096-byte buffer takes, and one more. */
TEST(names, longest_with_a_dot)
{
    std::string dots;
    for (int i = 0; i < 2040; i++)
        dots += "./";
    folder dir;
    outcome fits = run(dir, {dots + "shot1.bmp"});
    EXPECT_EQ(fits.status, 0);
    EXPECT_EQ(fits.err, "");
    EXPECT_TRUE(dir.has("shot1.bmp"));

    tree before = snapshot(dir);
    outcome over = run(dir, {dots + "shot12.bmp"});
    EXPECT_EQ(over.status, 3);
    EXPECT_EQ(over.out, "");
    EXPECT_EQ(over.err, dots + "shot12.bmp: open: File name too long\n");
    EXPECT_EQ(differences(before, snapshot(dir)), "");
}

/*
 * The longest names without a dot: one the completion takes to exactly
 * the 4,096 bytes of the name buffer with ": open" and the zero fits, one
 * byte more does not, for the bitmap and for the palette file alike.
 */
TEST(names, longest_without_a_dot)
{
    folder dir;
    std::string deep, part(250, 'd');
    int fd = open(dir.path().c_str(), O_RDONLY | O_DIRECTORY);
    for (int i = 0; i < 16; i++) { /* 16 directories of 250 bytes: 4,016 bytes of path with the slashes */
        ASSERT_EQ(mkdirat(fd, (deep + part).c_str(), 0755), 0);
        deep += part + "/";
    }
    std::string fits = deep + std::string(4085 - deep.size(), 'f'), over = fits + "o";
    ASSERT_EQ(fits.size(), 4085u); /* + ".bmp" + ": open" + the zero = 4,096 */
    screen pic = screen::random(2);
    bytes pal = randomlevels(7, 48);
    dir.put("screen.img", pic.image());
    int p = openat(fd, (fits + ".rgb").c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(p, 0);
    ASSERT_EQ(write(p, pal.data(), pal.size()), 48);
    close(p);
    environment env = {{"TIXEL_VRAM", "screen.img"}};

    tree want = snapshot(dir);
    outcome o = run(dir, {"-p" + fits, fits}, env);
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.err, "");
    want[fits + ".bmp"] = {created(), bitmap(pic, whole, fromrgb(pal))};
    EXPECT_EQ(differences(want, snapshot(dir)), "");

    struct {
        std::vector<std::string> words;
        std::string report;
    } cases[] = {
        {{over}, over + ": open: File name too long\n"},
        {{"-p" + over, fits}, over + ": open: File name too long\n"},
    };
    for (auto &c : cases) {
        tree before = snapshot(dir);
        outcome r = run(dir, c.words, env);
        EXPECT_EQ(r.status, 3);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, c.report);
        EXPECT_EQ(differences(before, snapshot(dir)), "");
    }
    removetree(fd, part.c_str());
    close(fd);
}
