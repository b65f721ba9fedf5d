/*
 * A plain model of the command line: what the walk chooses and the
 * rectangle the region options leave, written from the rules again and
 * shared by the targets that check the program against it.
 */
#ifndef FUZZ_MODEL_H
#define FUZZ_MODEL_H

#include "fuzz.h"

/* A number as a region field reads it: blanks and tabs, one sign, digits; saturated to 16 bits. */
static inline long field(const std::string &s)
{
    size_t i = 0;
    long v = 0, sign = 1;

    while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
        i++;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        sign = s[i++] == '-' ? -1 : 1;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; i++)
        v = v > 100000 ? v : v * 10 + (s[i] - '0');
    v *= sign;
    return v < -32768 ? -32768 : v > 32767 ? 32767 : v;
}

static inline long limit(long v, long lo, long hi)
{
    return v < lo ? lo : v > hi ? hi : v;
}

/* The rectangle, both edges inclusive. */
struct edges {
    long x1 = 0, y1 = 0, x2 = screenwidth - 1, y2 = screenheight - 1;
};

/* Up to four fields; one is read only after a comma with something behind it, the fourth takes the rest. */
static inline void region(edges &r, const std::string &text)
{
    std::vector<std::string> f;
    size_t at = 0;

    while (!text.empty()) {
        size_t comma = text.find(',', at);
        if (f.size() == 3 || comma == std::string::npos) {
            f.push_back(text.substr(at));
            break;
        }
        f.push_back(text.substr(at, comma - at));
        if (comma + 1 == text.size())
            break;
        at = comma + 1;
    }
    if (f.size() >= 1)
        r.x1 = limit(field(f[0]) & ~7L, 0, screenwidth - 8);
    if (f.size() >= 2)
        r.y1 = limit(field(f[1]), 0, screenheight - 1);
    if (f.size() >= 3)
        r.x2 = field(f[2]);
    if (f.size() >= 4)
        r.y2 = field(f[3]);
    r.x2 = limit(r.x2, r.x1, screenwidth - 1);
    r.y2 = limit(r.y2, r.y1, screenheight - 1);
}

/* What the walk of the words chooses: word numbers count from 1, as in the program. */
struct walked {
    int bmp = 0, pal = 0, res = 0, unknown = 0;
    edges r;
};

static inline walked walk(const std::vector<std::string> &w)
{
    walked m;

    for (size_t i = 0; i < w.size(); i++) {
        int n = (int)i + 1;
        if (!isopt(w[i])) {
            if (!m.bmp)
                m.bmp = n;
            continue;
        }
        char letter = w[i].size() > 1 ? w[i][1] : 0;
        if (letter == 'p' || letter == 'P') {
            if (!m.pal && !m.res)
                m.pal = w[i].size() > 2 ? n : -n;
        } else if (letter == 's' || letter == 'S')
            region(m.r, w[i].substr(2));
        else if (letter == '_') {
            if (!m.pal && !m.res)
                m.res = 1;
        } else
            m.unknown++;
    }
    return m;
}

#endif
