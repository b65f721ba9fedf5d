/*
 * What the unit tests share: a fresh fake machine for every test, and the
 * bytes of the fake's files.
 */
#ifndef UNIT_H
#define UNIT_H

#include <gtest/gtest.h>

#include <string>

#include "fake.h"

/* Every test starts on an empty disk with the program's state as at start. */
struct fresh : ::testing::Test {
    void SetUp() override
    {
        fake::reset();
    }
};

/* A little-endian 32-bit field of a file. */
inline uint32_t le32(const fake::bytes &f, size_t at)
{
    return f[at] | f[at + 1] << 8 | f[at + 2] << 16 | (uint32_t)f[at + 3] << 24;
}

/* Bytes from text, for palette files and signatures. */
inline fake::bytes text(const std::string &s)
{
    return fake::bytes(s.begin(), s.end());
}

#endif
