// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ConsolePause.h"
#include "platform/ErrorBox.h"

#include <io.h>
#include <windows.h>

#include <cstdio>

namespace vessa::platform {

namespace {
// The system's handle behind a C stream, as the C library holds it: reopening a stream on the
// console in a desktop program does not make it the process's standard handle.
HANDLE handleOf(FILE* stream) {
    return reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
}

bool isConsole(FILE* stream) {
    DWORD mode = 0;
    const HANDLE handle = handleOf(stream);
    return handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) != 0;
}

// A file, a pipe or a console the stream already writes to or reads from (a redirection, a test
// harness, Wine's terminal) is kept.
bool isConnected(FILE* stream) {
    const HANDLE handle = handleOf(stream);
    return handle != INVALID_HANDLE_VALUE && handle != nullptr && GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

void reopenOnConsole(FILE* stream, const char* device, const char* mode) {
    if (!isConnected(stream)) {
        std::freopen(device, mode, stream);
    }
}
} // namespace

bool stdinIsTerminal() {
    return isConsole(stdin);
}

bool consoleShown() {
    return isConsole(stdin) || isConsole(stdout);
}

void attachToParentConsole() {
    if (isConnected(stdout) && isConnected(stderr) && isConnected(stdin)) {
        return;
    }
    // Started from Explorer or the Start menu there is no parent console, and none is made.
    if (!AttachConsole(ATTACH_PARENT_PROCESS)) {
        return;
    }
    reopenOnConsole(stdout, "CONOUT$", "w");
    reopenOnConsole(stderr, "CONOUT$", "w");
    reopenOnConsole(stdin, "CONIN$", "r");
}

} // namespace vessa::platform
