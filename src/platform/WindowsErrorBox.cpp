// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ErrorBox.h"

#include "platform/WideText.h"

#include <windows.h>

namespace vessa::platform {

bool showSystemErrorBox(const std::string& message) {
    // In front: the game's hidden window no longer holds the foreground for it.
    return MessageBoxW(nullptr, wideText(message).c_str(), wideText(kErrorBoxTitle).c_str(),
                       MB_OK | MB_ICONERROR | MB_SETFOREGROUND) != 0;
}

} // namespace vessa::platform
