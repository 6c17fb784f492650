// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/FieldSeed.h"
#include "support/Environment.h"

#include <gtest/gtest.h>

#include <string>

using namespace vessa::app;

namespace {

using quendra::test::setEnvironment;
using quendra::test::unsetEnvironment;

// Checks how text becomes a field seed, first through the parser alone and then through the
// environment variable, where standard output is captured to see what is reported.
TEST(FieldSeedTest, OnlyPlainDecimalNumbersInRangeNameASeed) {
    struct Case {
        const char* text;
        std::optional<std::uint32_t> seed;
    };
    const Case cases[] = {
        {"0", 0u},          {"42", 42u},
        {"0042", 42u},      {"4294967295", 4294967295u},
        {nullptr, {}},      {"", {}},
        {"-1", {}},         {"+1", {}},
        {" 7", {}},         {"7 ", {}},
        {"12x", {}},        {"0x10", {}},
        {"4294967296", {}}, {"99999999999999999999999", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parseFieldSeed(c.text), c.seed) << (c.text ? c.text : "(no text)");
    }
}

TEST(FieldSeedTest, AValueThatNamesNoSeedIsReportedAndLeftOut) {
    setEnvironment(kFieldSeedVariable, "seven");
    testing::internal::CaptureStdout();
    EXPECT_EQ(fieldSeedFromEnvironment(), std::nullopt);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "QUENDRA_SEED is not a whole number from 0 to 4294967295: every field is new\n");

    setEnvironment(kFieldSeedVariable, "7");
    // One capture spans the next three reads, so a valid seed, an empty value and an unset
    // variable must all stay silent.
    testing::internal::CaptureStdout();
    EXPECT_EQ(fieldSeedFromEnvironment(), 7u);
    setEnvironment(kFieldSeedVariable, "");
    EXPECT_EQ(fieldSeedFromEnvironment(), std::nullopt);
    // This also keeps the variable from reaching tests that run later in the same process.
    unsetEnvironment(kFieldSeedVariable);
    EXPECT_EQ(fieldSeedFromEnvironment(), std::nullopt);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

} // namespace
