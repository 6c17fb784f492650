// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ConsolePause.h"
#include "platform/ErrorBox.h"

#include <unistd.h>

namespace vessa::platform {

// Only standard input counts here; consoleShown also accepts a terminal on standard output, as
// when input is redirected.
bool stdinIsTerminal() {
    return isatty(STDIN_FILENO) == 1;
}

bool consoleShown() {
    return isatty(STDIN_FILENO) == 1 || isatty(STDOUT_FILENO) == 1;
}

void attachToParentConsole() {}

} // namespace vessa::platform
