/* The error report: the texts of the indicator's values, with and without a prefix. */
#include "io/io.h"
#include "io/platform.h"
#include "tests/unit/unit.h"

TEST(errtext, texts)
{
    struct {
        int16_t e;
        const char *text;
    } cases[] = {
        {0, "Error 0"},
        {1, ""},
        {2, "No such file or directory"},
        {7, "Arg list too long"},
        {8, "Exec format error"},
        {9, "Bad file number"},
        {12, "Not enough core"},
        {13, "Permission denied"},
        {17, "File exists"},
        {18, "Cross-device link"},
        {22, "Invalid argument"},
        {24, "Too many open files"},
        {28, "No space left on device"},
        {33, "Math argument"},
        {34, "Result too large"},
        {35, ""},
        {36, "Resource deadlock would occur"},
        {37, "Unknown error"},
        {-1, "Unknown error"},
        {-32768, "Unknown error"},
    };
    for (auto &c : cases)
        EXPECT_STREQ(tixel::errtext(c.e), c.text) << c.e;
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
