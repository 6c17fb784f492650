// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/StartupQuestion.h"

namespace vessa::platform {

// The page asks the question before the game starts (web/page.js), and a page may go full screen
// only in the click that asks for it: the page's Yes did that already. The game's window is the
// page's canvas either way, so the game opens it as a window.
BoxAnswer showFullScreenQuestionBox() {
    return BoxAnswer::No;
}

} // namespace vessa::platform
