/*
 * The DOS command tail splitter, built for the host over a PSP tail of
 * our own.  Every case also checks that the tail is left as it was and
 * that nothing is written in front of or behind the words and argv.
 */
#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

#include "platform/dos/args.h"

uint8_t psptail[128];

namespace
{

constexpr int16_t GUARD = 16;
constexpr uint8_t FILL = 0x5A;

struct split {
    std::vector<std::string> words;
    bool guardsok;
};

/*
 * The tail text behind a length byte, with DOS's carriage return after the
 * text when there is room for it, and words after that, which must not be
 * taken.
 */
split cmdsplit(const std::string &text, uint8_t length)
{
    char words[GUARD + WORDSMAX + GUARD];
    char *argv[ARGVMAX + GUARD];
    char *const unset = words; /* no pointer cmdwords could store in argv past its end */
    uint8_t before[sizeof psptail];
    split out;

    memset(psptail, '#', sizeof psptail);
    std::string after = text + "\r -s1,2 cr";
    memcpy(psptail + 1, after.data(), std::min(after.size(), sizeof psptail - 1));
    psptail[0] = length;
    memcpy(before, psptail, sizeof psptail);
    memset(words, FILL, sizeof words);
    for (char *&p : argv)
        p = unset;

    int16_t argc = cmdwords(argv, words + GUARD);

    out.guardsok = memcmp(before, psptail, sizeof psptail) == 0;
    for (int i = 0; i < GUARD; i++)
        out.guardsok = out.guardsok && words[i] == FILL && words[GUARD + WORDSMAX + i] == FILL;
    for (int i = argc + 1; i < ARGVMAX + GUARD; i++)
        out.guardsok = out.guardsok && argv[i] == unset;
    EXPECT_GE(argc, 1);
    EXPECT_LT(argc, ARGVMAX);
    if (argc < 1 || argc >= ARGVMAX)
        return out;
    EXPECT_STREQ(argv[0], "");
    EXPECT_EQ(argv[argc], nullptr);
    for (int i = 1; i < argc; i++)
        out.words.push_back(argv[i]);
    return out;
}

std::string times(const std::string &s, int n)
{
    std::string out;
    while (n-- > 0)
        out += s;
    return out;
}

} // namespace

TEST(cmdwords, splitsthetail)
{
    std::vector<std::string> sixtythree(63, "a"), sixtyfour(sixtythree);
    sixtyfour.push_back("b");

    struct {
        std::string text;
        int length; /* -1: the length of the text */
        std::vector<std::string> want;
    } cases[] = {
        {"", -1, {}},
        {" shot", -1, {"shot"}},
        {" \t one\t\ttwo  \t", -1, {"one", "two"}},
        {" \t \t", -1, {}},
        // Quotes group blanks and tabs into the word and are dropped, wherever they stand.
        {" \"a b\"c d", -1, {"a bc", "d"}},
        {" x\"y\tz\"w", -1, {"xy\tzw"}},
        {" \"\" b", -1, {"", "b"}},
        {" a \"\"", -1, {"a", ""}},
        {" \"unclosed \tto the end", -1, {"unclosed \tto the end"}},
        {" a\"", -1, {"a"}},
        // The carriage return and what follows it are never part of a word, nor is text past the length.
        {" shot", 3, {"sh"}},
        // The longest tails: 126 bytes and a carriage return, or 127 bytes and none.
        {" " + std::string(125, 'x'), -1, {std::string(125, 'x')}},
        {times(" a", 63), -1, sixtythree},
        {std::string(123, ' ') + "shot", -1, {"shot"}},
        {times("a ", 63) + "b", -1, sixtyfour},
        {std::string(127, 'x'), -1, {std::string(127, 'x')}},
        {"\"" + std::string(125, ' ') + "\"", -1, {std::string(125, ' ')}},
        // A length byte DOS would never leave is held to the 127 bytes there are.
        {std::string(127, 'x'), 255, {std::string(127, 'x')}},
    };
    for (const auto &c : cases) {
        uint8_t length = (uint8_t)(c.length < 0 ? c.text.size() : c.length);
        SCOPED_TRACE("tail \"" + c.text + "\", length " + std::to_string(length));
        split got = cmdsplit(c.text, length);
        EXPECT_EQ(got.words, c.want);
        EXPECT_TRUE(got.guardsok) << "written outside the words, argv or into the tail";
    }
}
