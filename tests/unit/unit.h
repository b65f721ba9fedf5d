/*
 * What the unit tests share: a fresh fake machine for every test, the
 * bytes of the fake's files, and the expected values of tests/expected.h.
 */
#ifndef TESTS_UNIT_UNIT_H
#define TESTS_UNIT_UNIT_H

#include <gtest/gtest.h>

#include <string>

#include "platform/fake/fake.h"
#include "tests/expected.h"
#include "tests/support/fakerun.h"

/* The expected values, by their plain names. */
using namespace expected;

/* Every test starts on an empty disk, with nothing open and nothing scripted to fail. */
struct fresh : ::testing::Test {
    void SetUp() override
    {
        fake::reset();
    }
};

/* Bytes from text, for palette files and signatures. */
inline fake::bytes text(const std::string &s)
{
    return fake::bytes(s.begin(), s.end());
}

#endif
