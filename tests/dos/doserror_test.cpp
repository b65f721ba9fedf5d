/*
 * The DOS platform's one conversion of DOS error codes, built for the
 * host: every code a file call can answer, the raw write's included, and
 * the text the error report then gives it.
 */
#include "io/io.h"
#include "platform/dos/doserror.h"
#include "tests/unit/unit.h"

TEST(doserror, texts)
{
    struct {
        uint16_t code;
        const char *text;
    } cases[] = {
        {0x02, "No such file or directory"}, /* file not found */
        {0x03, "No such file or directory"}, /* path not found */
        {0x0F, "No such file or directory"}, /* invalid drive */
        {0x04, "Too many open files"},
        {0x05, "Permission denied"}, /* access denied, on a write too */
        {0x06, "Bad file number"},   /* invalid handle */
        {0x13, "Permission denied"}, /* write-protected disk */
        {0x20, "Permission denied"}, /* sharing violation */
        {0x21, "Permission denied"}, /* lock violation */
        {0x01, "Unknown error"},     /* invalid function */
        {0x15, "Unknown error"},     /* drive not ready */
        {0x1F, "Unknown error"},     /* general failure */
        {0x50, "File exists"},       /* what the create of a new file answers for a name already there */
    };
    for (auto &c : cases)
        EXPECT_STREQ(tixel::errtext(tixel::indicator(c.code)), c.text) << c.code;
}
