/*
 * A fixed-size array that can be copied, handed back and made at compile
 * time, for the header, the colour table and the constant tables: the
 * freestanding DOS build has no <array>.
 */
#ifndef IO_ARRAY_H
#define IO_ARRAY_H

#include <stddef.h>

namespace tixel
{

template <typename T, size_t N>
struct array {
    T v[N];

    constexpr T &operator[](size_t i)
    {
        return v[i];
    }
    constexpr const T &operator[](size_t i) const
    {
        return v[i];
    }
    constexpr T *data()
    {
        return v;
    }
    constexpr const T *data() const
    {
        return v;
    }
    static constexpr size_t size()
    {
        return N;
    }
};

} // namespace tixel

#endif
