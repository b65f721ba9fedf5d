/*
 * A whole run of the program on the fake machine, for the unit tests and
 * the fuzz targets: the command line built from strings, then the entry
 * routine, as the platforms' main functions call it.
 */
#ifndef TESTS_SUPPORT_FAKERUN_H
#define TESTS_SUPPORT_FAKERUN_H

#include <stdint.h>

#include <string>
#include <vector>

#include "platform/fake/fake.h"

namespace fake
{

/* A command line as the entry routine takes it: the program's name, then the words given. */
struct words {
    explicit words(const std::vector<std::string> &given);
    words(const words &) = delete; /* argv points into the strings */
    words &operator=(const words &) = delete;
    int16_t argc() const
    {
        return (int16_t)all.size();
    }
    char **argv()
    {
        return pointers.data();
    }

  private:
    std::vector<std::string> all;
    std::vector<char *> pointers;
};

/* Run the program on these words (the program's name is added in front): its exit code. */
int run(const std::vector<std::string> &given);

} // namespace fake

#endif
