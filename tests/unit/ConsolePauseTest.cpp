#include "platform/ConsolePause.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <sstream>

using namespace vessa::platform;

TEST(ConsolePauseTest, WaitsForEnterOnlyOnATerminal) {
    std::istringstream in("\nleft over\n");
    std::ostringstream out;
    consolePause(in, out, false);
    EXPECT_EQ(out.str(), "") << "without a terminal nothing is printed";
    EXPECT_EQ(in.tellg(), 0) << "without a terminal nothing is read";

    consolePause(in, out, true);
    EXPECT_NE(out.str(), "");
    std::string rest;
    std::getline(in, rest);
    EXPECT_EQ(rest, "left over") << "one line is consumed";
}

TEST(ConsolePauseDeathTest, FatalExitPrintsEveryLineOnStandardOutputAndEndsWithMinusOne) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Death tests watch standard error, so the child sends its standard output there; its
    // standard input is no terminal, so the pause must not wait.
    EXPECT_EXIT(
        {
            std::freopen("/dev/null", "r", stdin);
            dup2(STDERR_FILENO, STDOUT_FILENO);
            fatalExitLines({"Failed to compile shader", "0:1(1): error: the log"});
        },
        ::testing::ExitedWithCode(255), "Failed to compile shader\n0:1\\(1\\): error: the log\n");
}
