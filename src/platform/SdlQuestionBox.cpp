// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/StartupQuestion.h"

#include <SDL.h>

namespace vessa::platform {

namespace {
constexpr int kNoButton = 0;
constexpr int kYesButton = 1;
} // namespace

// A failed SDL call gives NoBox, the two button ids give Yes or No, and any other id gives Closed,
// so a missing box is not mistaken for an answer.
BoxAnswer showFullScreenQuestionBox() {
    // Yes on the left as in the usual Yes/No box; Escape answers No.
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, kYesButton, "Yes"},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kNoButton, "No"},
    };
    SDL_MessageBoxData box{};
    box.flags = SDL_MESSAGEBOX_INFORMATION | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
    box.window = nullptr;
    box.title = kQuestionTitle;
    box.message = kQuestionText;
    box.numbuttons = 2;
    box.buttons = buttons;
    // Starts outside both button ids, 0 and 1, so a box that ends without a button does not read
    // as No.
    int pressed = -1;
    if (SDL_ShowMessageBox(&box, &pressed) != 0) {
        return BoxAnswer::NoBox;
    }
    if (pressed == kYesButton) {
        return BoxAnswer::Yes;
    }
    return pressed == kNoButton ? BoxAnswer::No : BoxAnswer::Closed;
}

} // namespace vessa::platform
