// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>
#include <vector>

namespace vessa::platform {

// Title of the box a fatal message is shown in.
extern const char* const kErrorBoxTitle;

// Shows a fatal message in a box on the desktop and returns once the player closed it. The game's
// window, when it has one, is hidden first so that the box cannot end up behind it. False when no
// box could be shown.
bool showErrorBox(const std::string& message);
// The box itself: on Linux SDL's own, or zenity through SDL where SDL finds no font for its own;
// on Windows a MessageBoxW.
bool showSystemErrorBox(const std::string& message);

// What shows a fatal message when no terminal shows the console: showErrorBox in the game. Tests
// put in their own, or none (null), so that their fatal ends wait for nobody.
using ErrorBoxShower = bool (*)(const std::string& message);
void setErrorBoxShower(ErrorBoxShower shower);

// True when the console can be read: standard input or standard output is a terminal (on
// Windows, a console). A game started from the desktop menu, Explorer or the Start menu has
// neither.
bool consoleShown();

// The lines of a fatal message, already on standard output, also in a box when the console is
// not shown (a desktop menu has no terminal to show it in). `shower` may be null: no box then.
void showFatalLinesWithoutConsole(const std::vector<std::string>& lines, bool consoleIsShown, ErrorBoxShower shower);
void showFatalLinesWithoutConsole(const std::vector<std::string>& lines);

} // namespace vessa::platform
