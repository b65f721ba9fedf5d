/*
 * Calls the entry routine in the caller's own process, on an argument vector that lives until the
 * call returns.
 */
#include "tests/support/fakerun.h"

#include "driver/driver.h"

namespace fake
{

words::words(const std::vector<std::string> &given) : all{"tixel"}
{
    all.insert(all.end(), given.begin(), given.end());
    // Pointers are taken only once the list is complete, since growing it could move the strings.
    for (auto &w : all)
        pointers.push_back(&w[0]);
    pointers.push_back(nullptr);
}

int run(const std::vector<std::string> &given)
{
    words w(given);
    return (int)tixel::tixelmain(w.argc(), w.argv());
}

} // namespace fake
