// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ErrorBox.h"

#include "platform/Gl.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <SDL.h>
#include <unistd.h>
#endif

namespace vessa::platform {

const char* const kErrorBoxTitle = "Quendra: error";

namespace {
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

#ifdef __EMSCRIPTEN__
namespace {
// The page shows the message in place of the game (web/page.js).
EM_JS(int, pageShowError, (const char* title, const char* message), {
    if (!Module.quendraShowError) return 0;
    Module.quendraShowError(UTF8ToString(title), UTF8ToString(message));
    return 1;
});
} // namespace

bool showErrorBox(const std::string& message) {
    return pageShowError(kErrorBoxTitle, message.c_str()) != 0;
}

// A page's player sees no console (only a developer opens one): the page shows every fatal message.
bool consoleShown() {
    return false;
}
#else
bool showErrorBox(const std::string& message) {
    // A full-screen window would cover the box, and the player could not close it.
    if (GLFWwindow* window = glfwGetCurrentContext()) {
        glfwHideWindow(window);
    }
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, kErrorBoxTitle, message.c_str(), nullptr) == 0;
}

bool consoleShown() {
    return isatty(STDIN_FILENO) == 1 || isatty(STDOUT_FILENO) == 1;
}

#endif

void setErrorBoxShower(ErrorBoxShower shower) {
    errorBoxShower = shower;
}

void showFatalLinesWithoutConsole(const std::vector<std::string>& lines, bool consoleIsShown,
                                  ErrorBoxShower shower) {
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
