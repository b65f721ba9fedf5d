/*
 * The palette file reader.  Every input is the contents of the palette
 * file of the run "tixel -pp o": either its first 48 bytes are levels
 * 0..15 and o.bmp carries exactly their colours, or the run ends with the
 * one report the first bad byte or the early end calls for, status 3 and
 * no bitmap.  The palette file itself is never changed.
 */
#include <string.h>

#include "fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fake::bytes file(data, data + size);
    std::string err;
    size_t i;

    for (i = 0; i < size && i < 48; i++)
        if (data[i] > 15) {
            err = "readpalette: Invalid argument\n";
            break;
        }
    if (err.empty() && size < 48)
        err = "readpalette: Error 0\n";

    fake::reset();
    fake::files["p.rgb"] = file;
    int status = fake::run({"-pp", "o"});

    check(fake::err == err && fake::out.empty());
    check(fake::files["p.rgb"] == file);
    if (!err.empty()) {
        check(status == 3 && fake::files.size() == 1);
        return 0;
    }
    check(status == 0 && fake::files.count("o.bmp"));

    uint8_t hdr[headersize];
    startheader(hdr, screenwidth, screenheight);
    for (int k = 0; k < 16; k++)
        setcolour(hdr, k, data[3 * k], data[3 * k + 1], data[3 * k + 2]);
    const fake::bytes &bmp = fake::files["o.bmp"];
    check(bmp.size() == 128118 && memcmp(bmp.data(), hdr, headersize) == 0);
    return 0;
}
