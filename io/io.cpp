#include "io/io.h"

#include "io/array.h"
#include "io/indicator.h"
#include "io/services.h"

namespace tixel
{

/*
 * The texts of the values 0 to LASTTEXT, one after the other, each ended by
 * its zero byte; a value without a text has only the zero.  One string
 * rather than a table of pointers keeps the DOS program small: it is made
 * at compile time from the table, and only the string goes into the program.
 */
struct named {
    int16_t value;
    const char *text;
};
static constexpr named table[] = {
#define ROW(name, value, text) {name, text},
    INDICATORS(ROW)
#undef ROW
};

static constexpr size_t length(const char *s)
{
    size_t n = 0;

    while (s[n])
        n++;
    return n;
}

static constexpr size_t packedsize()
{
    size_t n = LASTTEXT + 1;

    for (const named &t : table)
        n += length(t.text);
    return n;
}

static constexpr array<char, packedsize()> pack()
{
    array<char, packedsize()> p{};
    size_t at = 0, row = 0;

    for (int16_t e = 0; e <= LASTTEXT; e++) {
        if (row < sizeof table / sizeof table[0] && table[row].value == e)
            for (const char *s = table[row++].text; *s; s++)
                p[at++] = *s;
        at++; /* the zero that ends the text */
    }
    return p;
}
static constexpr array<char, packedsize()> texts = pack();

static constexpr bool rising()
{
    for (size_t i = 1; i < sizeof table / sizeof table[0]; i++)
        if (table[i].value <= table[i - 1].value)
            return false;
    return table[0].value >= 0;
}
static_assert(rising(), "the table's values rise from 0 or more, so that pack meets each once");
static_assert(table[sizeof table / sizeof table[0] - 1].value == LASTTEXT,
              "LASTTEXT is the table's last value");

/* The values only Linux sets, kept where the platform gives them. */
static constexpr named linuxtable[] = {
#define ROW(name, value, text) {name, text},
    LINUXINDICATORS(ROW)
#undef ROW
};
static_assert(linuxtable[0].value > LASTTEXT, "Linux's reasons leave DOS's texts as they are");

const char *errtext(int16_t e)
{
    const char *p = texts.data();

    if (e < 0 || e > LASTTEXT) {
        if (LINUXTEXTS)
            for (const named &t : linuxtable)
                if (t.value == e)
                    return t.text;
        return "Unknown error";
    }
    while (e-- > 0)
        while (*p++)
            ;
    return p;
}

void putline(int16_t fd, const char *s)
{
    dputs(fd, s);
    dputnl(fd);
}

void report(const char *prefix, const char *text)
{
    if (*prefix) {
        dputs(2, prefix);
        dputs(2, ": ");
    }
    putline(2, text);
}

void report(const char *prefix)
{
    report(prefix, errtext(syserr));
}

constexpr char openmsg[] = ": open";

/* Copy s, its zero included, to p: the place of the copied zero, where more can go. */
static char *append(char *p, const char *s)
{
    while ((*p = *s++) != 0)
        p++;
    return p;
}

int16_t openname(const char *name, const char *ext, int16_t (*open)(const char *))
{
    /* The completed name, and after a failure the ": open" of its report. */
    static char buf[NAMEBUF];
    size_t n = 0, extlen = 0;
    int16_t fd;

    /* A dot anywhere, in a directory part too, and the name is used as it stands. */
    for (; name[n]; n++)
        if (name[n] == '.')
            ext = "";
    while (ext[extlen])
        extlen++;
    if (n + extlen + sizeof openmsg > NAMEBUF) {
        report(name, "open: File name too long");
        return -1;
    }
    (void)append(append(buf, name), ext);
    fd = open(buf);
    if (fd < 0) {
        (void)append(buf + n + extlen, openmsg);
        report(buf);
    }
    return fd;
}

} // namespace tixel
