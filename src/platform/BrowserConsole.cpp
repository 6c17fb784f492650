// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ConsolePause.h"
#include "platform/ErrorBox.h"

namespace vessa::platform {

// A page has no terminal: reading its standard input would open the browser's prompt box.
bool stdinIsTerminal() {
    return false;
}

// A page's player sees no console (only a developer opens one): the page shows every fatal message.
bool consoleShown() {
    return false;
}

void attachToParentConsole() {}

} // namespace vessa::platform
