// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/StartupQuestion.h"

#include "platform/ConsolePause.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <SDL.h>
#endif

#include <cctype>
#include <iostream>
#include <string>

namespace vessa::platform {

#ifdef __EMSCRIPTEN__
namespace {
// The page asks the question before the game starts (web/page.js): its answer.
EM_JS(int, pageAnsweredYes, (), { return Module.quendraFullScreen ? 1 : 0; });
} // namespace

BoxAnswer showFullScreenQuestionBox() {
    return pageAnsweredYes() ? BoxAnswer::Yes : BoxAnswer::No;
}
#else
namespace {
constexpr int kNoButton = 0;
constexpr int kYesButton = 1;
} // namespace

BoxAnswer showFullScreenQuestionBox() {
    // Yes on the left as in the usual Yes/No box; Escape answers No.
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, kYesButton, "Yes"},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kNoButton, "No"},
    };
    SDL_MessageBoxData box{};
    box.flags = SDL_MESSAGEBOX_INFORMATION | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
    box.window = nullptr;
    box.title = "Question";
    box.message = "RUN IN FULLSCREEN?";
    box.numbuttons = 2;
    box.buttons = buttons;
    int pressed = -1;
    if (SDL_ShowMessageBox(&box, &pressed) != 0) {
        return BoxAnswer::NoBox;
    }
    if (pressed == kYesButton) {
        return BoxAnswer::Yes;
    }
    return pressed == kNoButton ? BoxAnswer::No : BoxAnswer::Closed;
}

#endif

bool askFullScreen(const std::function<BoxAnswer()>& showBox, bool interactive, std::istream& in,
                   std::ostream& out) {
    const BoxAnswer answer = showBox();
    if (answer != BoxAnswer::NoBox) {
        return answer == BoxAnswer::Yes;
    }
    if (!interactive) {
        return false;
    }
    out << "RUN IN FULLSCREEN? (y/n)" << std::endl;
    std::string reply;
    if (!std::getline(in, reply)) {
        return false;
    }
    const auto first = reply.find_first_not_of(" \t");
    return first != std::string::npos && std::tolower(static_cast<unsigned char>(reply[first])) == 'y';
}

bool askFullScreen() {
#ifdef __EMSCRIPTEN__
    // A page may go full screen only in the click that asks for it: the page's Yes did, and the
    // game's window is the page's canvas either way, so the game opens it as a window.
    showFullScreenQuestionBox();
    return false;
#else
    return askFullScreen(showFullScreenQuestionBox, stdinIsTerminal(), std::cin, std::cout);
#endif
}

} // namespace vessa::platform
