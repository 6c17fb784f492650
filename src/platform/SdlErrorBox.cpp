// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ErrorBox.h"

#include <SDL.h>

namespace vessa::platform {

// SDL returns 0 on success, so false tells the caller that no box was shown.
bool showSystemErrorBox(const std::string& message) {
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, kErrorBoxTitle, message.c_str(), nullptr) == 0;
}

} // namespace vessa::platform
