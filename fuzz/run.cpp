/*
 * The whole run on the fake machine, with arbitrary words and failures.
 * An input is eight control bytes, then the words, cut at zero bytes:
 *   0      which files exist: bit 0 p.rgb (48 good levels), bit 1 short.rgb
 *          (47), bit 2 an old o.bmp, bit 3 the resident driver in memory
 *   1,2,3  the indicator a failing create, seek or close sets; 0: it works
 *   4      the number of the raw write that is to come up short or fail
 *   5,6    that write's outcome: bytes kept, or minus the indicator its failure sets
 *   7      not used
 * An indicator no platform sets is moved past the last text (64 on), so that
 * every text the model expects is the table's own.
 * The run is checked against a model of what it must do: the exit code,
 * every line on both streams, every write, and every byte of every file,
 * pixel rows included.  A failure never ends with status 0, and no file
 * but the bitmap ever changes.
 */
#include <string.h>

#include "fuzz.h"
#include "io/io.h"
#include "model.h"
#include "plat.h"
#include "tests/support/blocks.h"

/* A screen in which every plane byte differs from its neighbours, so that a misplaced read shows. */
static const uint8_t (&screen())[4][32768]
{
    static uint8_t s[4][32768];
    static bool made;

    if (!made)
        memcpy(s, picture(12345, sizeof s).data(), sizeof s);
    made = true;
    return s;
}

static fake::bytes goodrgb()
{
    fake::bytes b;
    for (int i = 0; i < 48; i++)
        b.push_back((uint8_t)(i * 7 % 16));
    return b;
}

/* The driver's levels, with high bits set. */
static fake::bytes drivergrb()
{
    fake::bytes grb(48);
    for (int i = 0; i < 48; i++)
        grb[i] = (uint8_t)(i * 37);
    return grb;
}

/* DOS memory with one block, owned and last, holding the driver. */
static fake::bytes driver()
{
    fake::bytes m;
    support::putblocks(m, 0, {{'Z', 8, 4, support::driverblock(drivergrb())}});
    return m;
}

/* The name completed with ext when it has no dot; empty when it would not fit with ": open". */
static std::string complete(const std::string &name, const char *ext)
{
    std::string c = name.find('.') == std::string::npos ? name + ext : name;
    return c.size() + 7 > NAMEBUF ? "" : c;
}

/* The colours a palette file's bytes give, or the report of the first fault. */
static std::string readlevels(const fake::bytes &f, uint8_t *hdr)
{
    for (size_t i = 0; i < 48; i++) {
        if (i >= f.size())
            return "readpalette: Error 0\n";
        if (f[i] > 15)
            return "readpalette: Invalid argument\n";
        int k = (int)i / 3, c = 2 - (int)i % 3; /* red, green, blue into blue, green, red */
        hdr[colourtableat + 4 * k + c] = levels[f[i]];
    }
    return "";
}

/* The screen's lines packed whole, two pixels a byte, pixel bits from A800h up: worked out once. */
static const uint8_t (&packed())[400][320]
{
    static uint8_t rows[400][320];
    static bool made;

    for (int y = 0; y < 400 && !made; y++)
        for (int x = 0; x < 640; x++) {
            int v = 0;
            for (int p = 0; p < 4; p++)
                v |= (screen()[p][y * 80 + x / 8] >> (7 - x % 8) & 1) << p;
            rows[y][x / 2] = (uint8_t)(x % 2 ? rows[y][x / 2] | v : v << 4);
        }
    made = true;
    return rows;
}

struct expect {
    int status;
    std::string out, err;
    std::map<std::string, fake::bytes> files;
    std::vector<fake::bytes> writes;
    bool captured = false;
};

/*
 * What a write of these bytes does under the scripted outcome: true when
 * it failed, with the text of its report, which may be empty.
 */
static bool outcome(const fake::bytes &b, bool scripted, int32_t v, size_t &kept, std::string &text)
{
    kept = b.size();
    if (!scripted || (v >= 0 && (size_t)v >= b.size()))
        return false;
    kept = v < 0 ? 0 : (size_t)v;
    text = errortext(v < 0 ? -v : 28); /* a write that came up short: the disk is full */
    return true;
}

static expect model(const std::vector<std::string> &w, const std::map<std::string, fake::bytes> &files,
                    bool hasdriver, int createfail, int seekfail, int closefail, size_t failat, int32_t failv)
{
    expect e;
    walked m = walk(w);
    uint8_t hdr[headersize];

    e.files = files;
    for (int i = 0; i < m.unknown; i++)
        e.out += usagetext;
    e.status = 3;
    if (!m.bmp) {
        e.out += usagetext;
        e.status = 1;
        return e;
    }
    int width = (int)(m.r.x2 + 1 - m.r.x1), height = (int)(m.r.y2 + 1 - m.r.y1);
    startheader(hdr, width, height);

    if (m.res) {
        if (!hasdriver) {
            e.out += notfound;
            return e;
        }
        drivercolours(hdr, drivergrb().data());
    }
    if (m.pal) {
        std::string name = m.pal > 0 ? w[m.pal - 1].substr(2) : w[m.bmp - 1];
        std::string c = complete(name, ".rgb");
        if (c.empty()) {
            e.err = name + ": open: File name too long\n";
            return e;
        }
        if (!files.count(c)) {
            e.err = c + ": open: No such file or directory\n";
            return e;
        }
        e.err = readlevels(files.at(c), hdr);
        if (!e.err.empty())
            return e;
    }

    const std::string &name = w[m.bmp - 1];
    std::string c = complete(name, ".bmp");
    if (c.empty()) {
        e.err = name + ": open: File name too long\n";
        return e;
    }
    if (m.pal && c == complete(m.pal > 0 ? w[m.pal - 1].substr(2) : name, ".rgb")) {
        e.err = c + ": open: Input file, not overwritten\n"; /* never over the palette file read */
        return e;
    }
    if (createfail) {
        e.err = c + ": open: " + errortext(createfail) + "\n";
        return e;
    }

    /* The header, the chunks of up to 100 rows from the bottom line up, then the length patch. */
    fake::bytes &disk = e.files[c];
    disk.clear();
    e.writes.emplace_back(hdr, hdr + headersize);
    int lb = (width + 7) / 8;
    for (int y = (int)m.r.y2; y >= (int)m.r.y1;) {
        fake::bytes chunk;
        for (int n = 0; n < 100 && y >= (int)m.r.y1; n++, y--)
            chunk.insert(chunk.end(), &packed()[y][m.r.x1 / 2], &packed()[y][m.r.x1 / 2 + 4 * lb]);
        e.writes.push_back(chunk);
    }
    for (size_t i = 0; i < e.writes.size(); i++) {
        size_t kept;
        std::string text;
        bool failed = outcome(e.writes[i], i == failat, failv, kept, text);
        disk.insert(disk.end(), e.writes[i].begin(), e.writes[i].begin() + kept);
        if (failed) {
            e.writes.resize(i + 1);
            e.err = (i == 0 ? "bmphder: " : "tixel: ") + text + "\n";
            return e;
        }
        e.captured = true; /* the header is out: the capture has set the 16-colour mode */
    }
    if (seekfail) {
        e.err = std::string("writebmp: ") + errortext(seekfail) + "\n";
        return e;
    }
    uint32_t len = (uint32_t)disk.size();
    fake::bytes patch = {(uint8_t)len, (uint8_t)(len >> 8), (uint8_t)(len >> 16), (uint8_t)(len >> 24)};
    size_t kept;
    std::string text;
    bool failed = outcome(patch, e.writes.size() == failat, failv, kept, text);
    e.writes.push_back(patch);
    memcpy(&disk[sizeat], patch.data(), kept);
    if (failed) {
        e.err = "writebmp: " + text + "\n";
        return e;
    }
    if (closefail) { /* some indicator values have an empty text: the report is still due */
        e.err = std::string("writebmp: ") + errortext(closefail) + "\n";
        return e;
    }
    e.status = 0;
    return e;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 8)
        return 0;
    std::vector<std::string> w = words(data + 8, size - 8);
    std::map<std::string, fake::bytes> files;
    if (data[0] & 1)
        files["p.rgb"] = goodrgb();
    if (data[0] & 2)
        files["short.rgb"] = fake::bytes(47, 3);
    if (data[0] & 4)
        files["o.bmp"] = fake::bytes{'o', 'l', 'd'};
    bool hasdriver = data[0] & 8;
    int createfail = (int8_t)data[1], seekfail = (int8_t)data[2], closefail = (int8_t)data[3];
    size_t failat = data[4];
    int32_t failv = (int16_t)le(data + 5, 2);

    expect e = model(w, files, hasdriver, createfail, seekfail, closefail, failat, failv);

    fake::reset();
    fake::files = files;
    memcpy(fake::planes, screen(), sizeof fake::planes);
    if (hasdriver)
        fake::memory = driver();
    fake::createfail = (int16_t)createfail;
    fake::seekfail = (int16_t)seekfail;
    fake::closefail = (int16_t)closefail;
    fake::writefail[failat] = failv;
    int status = fake::run(w);

    check(status == e.status);
    check(fake::out == e.out);
    check(fake::err == e.err);
    check(fake::writes == e.writes);
    check(fake::files == e.files);
    check(fake::ports.size() == (e.captured ? 1u : 0u));
    if (e.captured)
        check(fake::ports[0].first == 0x6A && fake::ports[0].second == 1);
    return 0;
}
