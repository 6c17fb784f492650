// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/QuitSignals.h"

#include <windows.h>

#include <atomic>

namespace vessa::platform {

namespace {
// Static: the console's control handler is a plain function with nothing handed to it.
std::atomic<bool> quitRequested{false};

// Runs on a thread the system starts for each console event.
BOOL WINAPI onConsoleControl(DWORD event) {
    if (quitRequested.exchange(true)) {
        return FALSE; // asked before: the system's own handling ends the process now
    }
    if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT) {
        return TRUE;
    }
    // The console is closing, or the session ending: the system ends the process as soon as this
    // returns (and a few seconds later in any case), so it waits here while the frame loop ends
    // and shutdown runs; the program's own exit then ends this thread too.
    Sleep(INFINITE);
    return TRUE;
}
} // namespace

void catchQuitSignals() {
    quitRequested = false;
    SetConsoleCtrlHandler(onConsoleControl, TRUE);
}

bool quitSignalReceived() {
    return quitRequested;
}

void releaseQuitSignals() {
    SetConsoleCtrlHandler(onConsoleControl, FALSE);
}

} // namespace vessa::platform
