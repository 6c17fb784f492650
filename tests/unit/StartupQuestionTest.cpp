// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/StartupQuestion.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace vessa::platform;

// Runs askFullScreen through a table of answers, with a lambda in place of the message box and
// string streams in place of the console. The box comes first and its answer is final unless it is
// NoBox; then the console is asked, provided there is a terminal. Everything short of a yes, such
// as a closed box, a bare Enter or ended input, gives false.
TEST(StartupQuestionTest, OnlyAClearYesMeansFullScreen) {
    struct Case {
        const char* name;
        BoxAnswer box;
        bool terminal;
        const char* typed;
        bool fullScreen;
        bool asksOnConsole;
    };
    // Where the box decides, the typed text says the opposite, so reading the console by mistake
    // would turn the result around.
    const Case cases[] = {
        {"box yes", BoxAnswer::Yes, true, "n\n", true, false},
        {"box no", BoxAnswer::No, true, "y\n", false, false},
        {"box closed", BoxAnswer::Closed, true, "y\n", false, false},
        {"no box, no terminal", BoxAnswer::NoBox, false, "y\n", false, false},
        {"no box, typed y", BoxAnswer::NoBox, true, "y\n", true, true},
        {"no box, typed Yes", BoxAnswer::NoBox, true, "  Yes\n", true, true},
        {"no box, typed n", BoxAnswer::NoBox, true, "n\n", false, true},
        {"no box, just Enter", BoxAnswer::NoBox, true, "\n", false, true},
        {"no box, input closed", BoxAnswer::NoBox, true, "", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::istringstream in(c.typed);
        std::ostringstream out;
        int boxesShown = 0;
        const bool fullScreen = askFullScreen(
            [&] {
                ++boxesShown;
                return c.box;
            },
            c.terminal, in, out);
        EXPECT_EQ(fullScreen, c.fullScreen);
        EXPECT_EQ(boxesShown, 1);
        EXPECT_EQ(out.str().find("RUN IN FULLSCREEN?") != std::string::npos, c.asksOnConsole);
        if (!c.asksOnConsole) {
            // A stream nobody has read from still stands at position 0.
            EXPECT_EQ(in.tellg(), 0) << "the console is not read";
        }
    }
}
