// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ConsolePause.h"

#include "platform/ErrorBox.h"
#include "platform/QuitSignals.h"
#include "platform/StartupQuestion.h"

#include <cstdlib>
#include <iostream>

namespace vessa::platform {

// Ends the process on a fatal error: the lines go out first, then std::exit follows, with or
// without a wait for Enter. That wait needs a terminal on standard input and the box needs none at
// all, so one exit never asks for both.
void consolePause(std::istream& in, std::ostream& out, bool interactive) {
    if (!interactive) {
        return;
    }
    out << "Press Enter to continue . . ." << std::endl;
    std::string ignored;
    // End of input ends the wait too, as the result is not checked.
    std::getline(in, ignored);
}

void consolePause() {
    consolePause(std::cin, std::cout, stdinIsTerminal());
}

namespace {
void report(const std::vector<std::string>& lines) {
    awaitStartupAnswer();
    for (const std::string& line : lines) {
        std::cout << line << std::endl;
    }
    releaseQuitSignals(); // nothing is left to shut down cleanly: Ctrl+C may leave a wait
    showFatalLinesWithoutConsole(lines);
}
} // namespace

void fatalExitLines(const std::vector<std::string>& lines) {
    report(lines);
    consolePause();
    // Destructors of the callers' locals do not run here; on Linux the parent process sees -1 as
    // 255.
    std::exit(-1);
}

void fatalExit(const std::string& line) {
    fatalExitLines({line});
}

void missingDataExit(const std::string& line) {
    report({line});
    std::exit(1);
}

} // namespace vessa::platform
