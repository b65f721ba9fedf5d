/* The error report: the texts of the indicator's values, with and without a prefix. */
#include "io/indicator.h"
#include "io/io.h"
#include "io/platform.h"
#include "platform/dos/doserror.h"
#include "platform/host/hosterror.h"
#include "tests/unit/unit.h"

#include <map>
#include <set>
#include <string>
#include <vector>

/*
 * Every value a platform can set has a row of the tables, or is the
 * unknown failure's, and its text.  A platform sets the indicator through
 * its conversion of the system's error codes, whose answers to every code
 * are taken here, or by name, and only the values the indicator's table
 * holds have names.  (The fake platform, the tests' own, sets whatever a
 * test asks of it.)
 */
TEST(errtext, every_value_a_platform_can_set)
{
    std::map<std::string, std::set<int>> sets;
    for (uint32_t code = 0; code <= 0xFFFF; code++)
        sets["DOS, DOS error code " + std::to_string(code)].insert(tixel::indicator((uint16_t)code));
    for (int e = 0; e <= 4095; e++) /* every errno value Linux has room for */
        sets["Linux, errno " + std::to_string(e)].insert(tixel::indicator(e));
#define ROW(name, value, text) sets["by name, " #name].insert(value);
    INDICATORS(ROW)
    LINUXINDICATORS(ROW)
#undef ROW
    for (auto &[from, values] : sets)
        for (int e : values) {
            EXPECT_TRUE(hasrow(e) || e == unknown) << from << " sets " << e << ", which has no text";
            EXPECT_EQ(tixel::errtext((int16_t)e), errortext(e)) << from << " sets " << e;
        }
}

/*
 * Every value of the 16 bits has its text as the tables have it: a value
 * without a row, which nothing can set, keeps no text in the program, and
 * one past the last text, 29, is unknown, but for the values only Linux
 * sets.
 */
TEST(errtext, a_value_without_a_row_has_no_text)
{
    std::vector<int> differ;
    for (int e = INT16_MIN; e <= INT16_MAX; e++)
        if (tixel::errtext((int16_t)e) != errortext(e))
            differ.push_back(e);
    EXPECT_EQ(differ, std::vector<int>{});
}

struct report : fresh {
};

TEST_F(report, with_and_without_prefix)
{
    tixel::syserr = tixel::CLEAR;
    tixel::report("");
    tixel::syserr = tixel::DISKFULL;
    tixel::report("tixel");
    EXPECT_EQ(fake::err, "Error 0\ntixel: No space left on device\n");
    EXPECT_EQ(fake::out, "");
}
