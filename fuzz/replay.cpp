/*
 * Runs a fuzz target once over each input it is given, files or folders
 * of them, without the fuzzer: the plain build replays the committed
 * corpora this way, so a fault they once showed stays shown.
 */
#include <dirent.h>
#include <stdint.h>
#include <stdio.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

static int replay(const std::string &path)
{
    struct stat st;
    int n = 0;

    if (stat(path.c_str(), &st) != 0) {
        perror(path.c_str());
        return -1;
    }
    if (S_ISDIR(st.st_mode)) {
        DIR *d = opendir(path.c_str());
        struct dirent *e;
        while (d && (e = readdir(d)) != nullptr) {
            std::string name = e->d_name;
            if (name == "." || name == "..")
                continue;
            int r = replay(path + "/" + name);
            if (r < 0)
                return r;
            n += r;
        }
        if (d)
            closedir(d);
        return n;
    }
    std::ifstream f(path, std::ios::binary);
    std::vector<uint8_t> data((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    (void)LLVMFuzzerTestOneInput(data.data(), data.size());
    return 1;
}

int main(int argc, char **argv)
{
    int n = 0;

    for (int i = 1; i < argc; i++) {
        int r = replay(argv[i]);
        if (r < 0)
            return 2;
        n += r;
    }
    printf("%d inputs replayed\n", n);
    return n > 0 ? 0 : 2; /* an empty corpus would prove nothing */
}
