// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <iosfwd>
#include <string>
#include <vector>

namespace vessa::platform {

// True when standard input is an interactive terminal (on Windows, a console).
bool stdinIsTerminal();

// Started from a terminal, the console lines go there. A Windows program of the desktop's kind has
// no console of its own: it takes its parent's where there is one, for what is not redirected
// already. Linux has nothing to do.
void attachToParentConsole();

// Waits for Enter before a fatal exit, so a console user can read the message.
// Without a terminal (a desktop launcher, a test) it returns at once instead of hanging.
void consolePause(std::istream& in, std::ostream& out, bool interactive);
void consolePause();

// Prints each line on standard output (and, with no terminal to show them, in a box on the
// desktop: ErrorBox), pauses and ends the process with status -1.
[[noreturn]] void fatalExitLines(const std::vector<std::string>& lines);
[[noreturn]] void fatalExit(const std::string& line);
// The same for a file the game cannot go without (the font, a shape the ship or the station
// needs), without the pause, ending with status 1.
[[noreturn]] void missingDataExit(const std::string& line);

} // namespace vessa::platform
