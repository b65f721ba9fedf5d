/* The error report: the texts of the indicator's values, with and without a prefix. */
#include "io/io.h"
#include "io/platform.h"
#include "tests/unit/unit.h"

#include <map>
#include <string>

/* Every value from 0 to the last text, and the values past both ends. */
TEST(errtext, texts)
{
    std::map<int, std::string> want;
    for (int e = 0; e <= lasttext; e++)
        want[e] = "";
    for (auto &t : indicatortexts)
        want[t.value] = t.text;
    for (int e : {lasttext + 1, 32767, -1, -32768})
        want[e] = "Unknown error";
    for (auto &[e, text] : want)
        EXPECT_EQ(tixel::errtext((int16_t)e), text) << e;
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
