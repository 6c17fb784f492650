// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ErrorBox.h"

#include "platform/Gl.h"

namespace vessa::platform {

const char* const kErrorBoxTitle = "Quendra: error";

namespace {
// The process's: fatal ends come from free functions in every layer, with no object to ask.
ErrorBoxShower errorBoxShower = showErrorBox;

// The message as one text: its lines, without the blank ends some of them carry.
std::string boxText(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        const auto end = line.find_last_not_of(" \t\n");
        if (end == std::string::npos) {
            continue;
        }
        if (!text.empty()) {
            text += '\n';
        }
        text.append(line, 0, end + 1);
    }
    return text;
}
} // namespace

bool showErrorBox(const std::string& message) {
    // A full-screen window would cover the box, and the player could not close it.
    if (GLFWwindow* window = glfwGetCurrentContext()) {
        glfwHideWindow(window);
    }
    return showSystemErrorBox(message);
}

void setErrorBoxShower(ErrorBoxShower shower) {
    errorBoxShower = shower;
}

void showFatalLinesWithoutConsole(const std::vector<std::string>& lines, bool consoleIsShown, ErrorBoxShower shower) {
    if (consoleIsShown || !shower) {
        return;
    }
    // Without a box the console is all there is: the lines are there already.
    shower(boxText(lines));
}

void showFatalLinesWithoutConsole(const std::vector<std::string>& lines) {
    showFatalLinesWithoutConsole(lines, consoleShown(), errorBoxShower);
}

} // namespace vessa::platform
