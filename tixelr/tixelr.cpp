/*
 * TIXELR.COM: loads its resident part, which captures the screen when COPY
 * is pressed, shows the resident part's state, or unloads it.
 *
 *   TIXELR [-v|-d] [-p[<rgb_file>]|-_|-m] <prefix>
 *                                         load: COPY saves <prefix>0001.BMP and on,
 *                                         or with -d the dumps <prefix>0001.DMP and on
 *   TIXELR                                the resident part's state
 *   TIXELR -u                             unload
 *
 * Exit codes as TIXEL.COM's: 0 done, 1 usage, 3 could not.
 */
#include "driver/driver.h"
#include "io/io.h"
#include "io/platform.h"
#include "mcb/mcb.h"
#include "palette/palette.h"
#include "platform/dos/args.h"
#include "platform/dos/decimal.h"
#include "platform/dos/int21.h"
#include "platform/dos/ports.h"
#include "tixelr/resident.h"

using namespace tixel;

/* The vectors the resident part takes over, and where it keeps what they held. */
static const struct hook {
    uint8_t vector;
    void (*handler)();
    uint32_t *old;
    const char *name;
} hooks[] = {
    {0x09, int09, &old09, "INT 09h"},
    {0x1B, int1b, &old1b, "INT 1Bh"},
    {0x21, int21, &old21, "INT 21h"},
    {0x28, int28, &old28, "INT 28h"},
    {0x0A, int0a, &old0a, "INT 0Ah"},
    {0x18, int18, &old18, "INT 18h"}, /* the last: taken over only for the picture the monitor shows */
};
enum { HOOKS = sizeof hooks / sizeof hooks[0] };

/* Where the pictures' colours come from: the built-in ones, a palette file, the driver's, the machine's. */
enum class palettesource { builtin, file, driver, machine };

/* The vectors a resident part of this kind takes over: INT 18h's too where it tracks the text layer. */
static int16_t hooked(bool tracked)
{
    return tracked ? HOOKS : HOOKS - 1;
}

static void usagetext()
{
    putline(1, "Usage:tixelr [-v|-d] [-p[<rgb_file>]|-_|-m] <prefix>|-u");
}

/* The name of file number n of a resident part that writes kind: numbered, then ".BMP" or ".DMP". */
static void filename(char *name, const char *prefix, uint16_t n, uint8_t kind)
{
    __builtin_memcpy(numbered(name, prefix, n), kind == DUMPS ? ".DMP" : ".BMP", 5);
}

static void say(const char *a, const char *b)
{
    dputs(1, a);
    putline(1, b);
}

/* The segment of the block of a resident TIXELR of this very build, upper memory too, or 0. */
static uint16_t findtsr()
{
    const uint16_t n = (uint16_t)(&tsrflag - tsrsig + 1); /* the signature, its flag the last byte */
    uint8_t sig[SIGMAX];

    for (uint16_t i = 0; i < n; i++)
        sig[i] = tsrsig[i];
    sig[n - 1] = 1;
    return findblock(sig, n, (uint16_t)(uintptr_t)tsrsig, (uint16_t)(((uintptr_t)residentend + 15) / 16));
}

/* What the resident part at seg has done: captures taken, the last file, the last failure. */
static void status(uint16_t seg)
{
    struct tsrstate s;
    char name[NAMEMAX], count[6];

    farget(seg, (uint16_t)(uintptr_t)&state, &s, sizeof s);
    s.prefix[PREFIXMAX - 1] = 0;
    (void)decimal(count, s.taken);
    say("Captures taken: ", count);
    filename(name, s.prefix, s.lastok, s.kind);
    say("Last file: ", s.lastok ? name : "none");
    dputs(1, "Last failure: ");
    if (s.failerr == 0) {
        putline(1, "none");
        return;
    }
    if (s.failed) {
        filename(name, s.prefix, s.failed, s.kind);
        dputs(1, name);
        dputs(1, ": ");
    }
    putline(1, s.failerr == NODRIVER ? drivermissing : errtext(s.failerr));
}

/*
 * Give the vectors back and free the block of the resident part at seg,
 * if every vector still leads to it; otherwise leave all as it is.
 */
static exitcode unload(uint16_t seg)
{
    static const uint8_t gone = 0;
    uint8_t kind;

    farget(seg, (uint16_t)(uintptr_t)&state.kind, &kind, 1);
    const int16_t n = hooked(kind != PLAIN);
    asm volatile("cli");
    for (int16_t i = 0; i < n; i++) {
        uint32_t now;
        farget(0, (uint16_t)(hooks[i].vector * 4), &now, 4);
        if (now != ((uint32_t)seg << 16 | (uint16_t)(uintptr_t)hooks[i].handler)) {
            asm volatile("sti");
            say("TIXELR cannot be unloaded: a later program took over ", hooks[i].name);
            return exitcode::failure;
        }
    }
    for (int16_t i = 0; i < n; i++) {
        uint32_t old;
        farget(seg, (uint16_t)(uintptr_t)hooks[i].old, &old, 4);
        farput(0, (uint16_t)(hooks[i].vector * 4), &old, 4);
    }
    farput(seg, (uint16_t)(uintptr_t)&tsrflag, &gone, 1);
    asm volatile("sti");
    (void)dosfree(seg);
    putline(1, "TIXELR unloaded");
    return exitcode::success;
}

/* Shift-JIS: a byte that begins a two-byte character, whose second byte may look like a backslash. */
static bool leadbyte(uint8_t c)
{
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

/* A byte that DOS takes in a file name. */
static bool namebyte(uint8_t c)
{
    for (const char *bad = "\"*+,./:;<=>?[\\]|"; *bad; bad++)
        if (c == (uint8_t)*bad)
            return false;
    return c > ' ';
}

/* The prefix's drive or directory is not there: reported as any missing file is. */
static exitcode nowhere(const char *word)
{
    syserr = NOTFOUND;
    report(word);
    return exitcode::failure;
}

/*
 * The prefix with its drive and directory made whole, into state.prefix,
 * so that the names stay where they were meant when the current drive or
 * directory changes: 0, or the exit code after the message.
 */
static exitcode fullprefix(const char *word)
{
    char *d = state.prefix, *end = state.prefix + PREFIXMAX - 1;
    const char *last = word, *rest = word;
    int16_t length = 0;
    uint8_t drive;

    /* The name part, after the last separator: 1 to 4 bytes that DOS takes. */
    for (const char *p = word; *p; p++) {
        if (leadbyte((uint8_t)*p) && p[1])
            p++;
        else if (*p == '\\' || *p == '/' || (*p == ':' && p == word + 1))
            last = p + 1;
    }
    for (const char *p = last; *p; p++, length++) {
        if (leadbyte((uint8_t)*p) && p[1]) {
            p++;
            length++;
        } else if (!namebyte((uint8_t)*p)) {
            length = 99;
        }
    }
    if (length < 1 || length > 4) {
        report(word, "not a prefix of 1 to 4 characters of a file name");
        return exitcode::noname;
    }

    if (word[0] && word[1] == ':') {
        drive = (uint8_t)((word[0] | 0x20) - 'a');
        rest = word + 2;
    } else {
        drive = dosdrive();
    }
    /* A letter A to Z, and a drive DOS has: asking for its current directory tells, whatever the path. */
    char dir[64];
    if (drive > 25 || doscurdir((uint8_t)(drive + 1), dir) < 0)
        return nowhere(word);
    *d++ = (char)('A' + drive);
    *d++ = ':';
    if (*rest != '\\' && *rest != '/') {
        *d++ = '\\';
        for (const char *s = dir; *s && d < end; s++)
            *d++ = *s;
        if (dir[0] && d < end)
            *d++ = '\\';
    }
    /* In capitals, as DOS keeps names; the second byte of a two-byte character is left as it is. */
    for (bool second = false; *rest && d < end; rest++) {
        uint8_t c = (uint8_t)*rest;
        *d++ = (char)(!second && c >= 'a' && c <= 'z' ? c - 32 : c);
        second = !second && leadbyte(c);
    }
    if (*rest) {
        report(word, "File name too long");
        return exitcode::failure;
    }
    *d = 0;
    return exitcode::success;
}

/* Whether the directory of the prefix is there: a drive's root always is. */
static bool dirthere()
{
    char dir[PREFIXMAX];
    int16_t cut = 0;

    for (int16_t i = 0; state.prefix[i]; i++) {
        char c = dir[i] = state.prefix[i];
        if (leadbyte((uint8_t)c) && state.prefix[i + 1]) {
            i++;
            dir[i] = state.prefix[i];
        } else if (c == '\\' || c == '/') {
            cut = i;
        }
    }
    dir[cut] = 0;
    if (cut <= 2)
        return true;
    int32_t attr = dosattr(dir);
    return attr >= 0 && (attr & 0x10);
}

/* Move a part of the resident program from its image in the file to where it is made to run: below it. */
static void place(const char *from, char *to, const char *end)
{
    uint16_t n = (uint16_t)(end - to);

    asm volatile("rep movsb"
                 : "+S"(from), "+D"(to), "+c"(n)
                 :
                 : "memory"); /* upwards: the image lies above */
}

/*
 * Whether number n is taken, its name left in name: a number is free when
 * neither its picture nor its dump is there, so that a dump is drawn into
 * a name of its own.
 */
static bool taken(char *name, uint16_t n)
{
    char *ext = name;

    filename(name, state.prefix, n, state.kind);
    while (*ext)
        ext++;
    ext -= 3; /* "BMP" or "DMP" */
    const char ours = *ext;
    bool there = dosattr(name) >= 0;
    *ext = ours == 'B' ? 'D' : 'B';
    there = there || dosattr(name) >= 0;
    *ext = ours;
    return there;
}

/* Set up the resident part, hook the vectors and stay: the exit code when it cannot. */
static exitcode load(const char *word, const char *palname, palettesource source, uint8_t kind)
{
    char name[NAMEMAX];
    uint16_t version = dosversion(), env;
    exitcode status = fullprefix(word);

    if (status != exitcode::success)
        return status;
    if (!dirthere())
        return nowhere(word);
    /* InDOS and the critical-error flag just below it, where DOS 3.1 and later keep them. */
    if (version < 0x030A) {
        putline(2, "TIXELR needs DOS 3.1 or later");
        return exitcode::failure;
    }
    shothdr = bmpheader;
    if (palname && readrgb(palname, shothdr.colours) != exitcode::success)
        return exitcode::failure;
    for (int16_t i = 0; i < TEXTCOLOURS * 4; i++)
        eightcolours[i] = bmpheader.colours[i];
    /* A dump holds the palette registers, and its colours are chosen when it is drawn. */
    state.driver = source == palettesource::driver && kind != DUMPS;
    state.kind = kind;
    /*
     * The choice of picture, made here once for every capture: the plain
     * one (plain.cpp); with -v the one the monitor shows (shownrows.cpp),
     * with -d the dump (dump.S), each of which takes the plain picture's
     * place in memory behind INT 18h's hook, moved there before anything
     * of them is set, the dump's front before the hook, where what the
     * pictures call lies; then the colours read from the machine at each
     * capture, where -m asks.
     */
    picture.body = plainrows;
    if (kind != PLAIN)
        place(trackedimage, trackedstart, trackedend);
    if (kind == SHOWN) {
        place(shownimage, shownstart, shownend);
        shothdr.fields = showncolours(shothdr).fields;
        picture.body = shownrows;
    }
    if (kind == DUMPS) {
        place(dumpfrontimage, dumpfrontstart, dumpfrontend);
        place(dumpimage, dumpstart, dumpend);
        picture.body = dumprows;
    }
    /* A dump keeps the registers themselves, and its front lies where the colours' code would. */
    if (source == palettesource::machine && kind != DUMPS)
        picture.palette = machinecolours;
    state.next = FIRSTNUMBER;
    while (state.next != LASTNUMBER && taken(name, state.next))
        state.next++;
    /* The capture's name, whose extension each capture keeps behind the digits it writes. */
    filename((char *)PSPTAIL, state.prefix, state.next, kind);
    dputs(1, "COPY now saves ");
    say(name, " and on");
    indos = dosindos();

    asm volatile("cli");
    for (int16_t i = 0; i < hooked(kind != PLAIN); i++)
        *hooks[i].old = swapvector((uint16_t)(hooks[i].vector * 4), hooks[i].handler);
    asm volatile("sti");

    /* Our environment and handles are not needed any more: keep neither. */
    farget(ourseg(), 0x2C, &env, 2);
    (void)dosfree(env);
    env = 0;
    farput(ourseg(), 0x2C, &env, 2);
    for (int16_t fd = 0; fd < 5; fd++)
        (void)dosclose(fd);
    /* What stays: the resident part, the colours from the machine behind it, and the part chosen. */
    const char *end = kind == SHOWN ? shownend : kind == DUMPS ? dumpend : plainend;
    gotsr((uint16_t)(((uintptr_t)end + 15) / 16));
}

/* Walk the words, then load, show the state or unload: the exit code. */
static exitcode tixelrmain(int16_t argc, char **argv)
{
    const char *word, *palname = 0;
    bool off = false, mistyped = false;
    uint8_t kind = PLAIN;
    uint16_t seg;
    const choices c = walkwords(argc, argv, [&](choices &c, const char *w) {
        switch (w[1]) {
        case 'U':
        case 'u':
            return off = true;
        case 'V':
        case 'v':
            kind = SHOWN;
            return true;
        case 'D':
        case 'd':
            kind = DUMPS;
            return true;
        case 'M':
        case 'm':
            choosepalette(c, 0, w);
            return true;
        default:
            mistyped = true;
            return false;
        }
    });

    if (mistyped) {
        /* A mistyped option loads nothing: the user is told how, and nothing stays resident. */
        usagetext();
        return exitcode::noname;
    }
    word = c.bmparg ? argv[c.bmparg] : 0;
    const palettesource source = c.machine    ? palettesource::machine
                                 : c.resident ? palettesource::driver
                                 : c.palarg   ? palettesource::file
                                              : palettesource::builtin;
    seg = findtsr();
    if (off) {
        if (seg)
            return unload(seg);
        putline(1, "TIXELR is not resident");
        return exitcode::failure;
    }
    if (!word) {
        if (seg && source == palettesource::builtin) {
            status(seg);
            return exitcode::success;
        }
        usagetext();
        return exitcode::noname;
    }
    if (seg) {
        putline(1, "TIXELR is already resident");
        return exitcode::failure;
    }
    if (source == palettesource::file)
        palname = c.palarg > 0 ? argv[c.palarg] + 2 : word; /* a bare -p: the file named like the pictures */
    return load(word, palname, source, kind);
}

extern "C" int16_t dosmain()
{
    static char *argv[ARGVMAX], words[WORDSMAX];
    int16_t argc = cmdwords(argv, words);

    return (int16_t)tixelrmain(argc, argv);
}
