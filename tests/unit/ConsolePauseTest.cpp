// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ConsolePause.h"
#include "platform/ErrorBox.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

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

TEST(ConsolePauseTest, AFatalMessageGoesToABoxOnlyWhenNoTerminalShowsTheConsole) {
    static std::vector<std::string> shown;
    const ErrorBoxShower record = [](const std::string& message) {
        shown.push_back(message);
        return true;
    };
    const std::vector<std::string> lines = {"couldn't init freetype\n", "", "Failed to compile shader"};
    showFatalLinesWithoutConsole(lines, true, record);
    EXPECT_TRUE(shown.empty()) << "a terminal shows the console: no box";
    showFatalLinesWithoutConsole(lines, false, nullptr); // no box to show it in: the console alone
    showFatalLinesWithoutConsole(lines, false, record);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "couldn't init freetype\nFailed to compile shader") << "one line each, no blank ones";
}

// Death tests watch standard error, so the child sends its standard output there; its standard
// input is no terminal either, so the pause must not wait, and the message goes to the box,
// which here writes it to standard error too.
void withoutTerminal() {
    std::freopen("/dev/null", "r", stdin);
    dup2(STDERR_FILENO, STDOUT_FILENO);
    setErrorBoxShower([](const std::string& message) {
        std::cerr << "[box] " << message << std::endl;
        return true;
    });
}

// Status -1 as the system reports it: Linux keeps its low eight bits, Windows all 32.
#ifdef _WIN32
constexpr int kStatusMinusOne = -1;
#else
constexpr int kStatusMinusOne = 255;
#endif

TEST(ConsolePauseDeathTest, FatalEndsPrintEveryLineShowTheBoxAndEndWithTheirStatus) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            withoutTerminal();
            fatalExitLines({"Failed to compile shader", "0:1(1): error: the log"});
        },
        ::testing::ExitedWithCode(kStatusMinusOne),
        "Failed to compile shader\n0:1\\(1\\): error: the log\n"
        "\\[box\\] Failed to compile shader\n0:1\\(1\\): error: the log\n");
    EXPECT_EXIT(
        {
            withoutTerminal();
            missingDataExit("couldn't open font");
        },
        ::testing::ExitedWithCode(1), "couldn't open font\n\\[box\\] couldn't open font\n");
}
