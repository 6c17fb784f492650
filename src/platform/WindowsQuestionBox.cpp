// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/StartupQuestion.h"

#include "platform/WideText.h"

#include <windows.h>

namespace vessa::platform {

BoxAnswer showFullScreenQuestionBox() {
    // No owner: the game's window is not open yet. A Yes/No box has no Cancel, so Escape and the
    // close button stay off and the player answers one of the two.
    switch (MessageBoxW(nullptr, wideText(kQuestionText).c_str(), wideText(kQuestionTitle).c_str(),
                        MB_YESNO | MB_ICONQUESTION)) {
    case IDYES:
        return BoxAnswer::Yes;
    case IDNO:
        return BoxAnswer::No;
    case 0:
        return BoxAnswer::NoBox;
    default:
        return BoxAnswer::Closed;
    }
}

} // namespace vessa::platform
