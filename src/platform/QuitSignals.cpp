// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/QuitSignals.h"

#include <csignal>

namespace vessa::platform {

namespace {
// Static: a signal handler reaches nothing else.
volatile std::sig_atomic_t quitRequested = 0;
constexpr int kQuitSignals[] = {SIGINT, SIGTERM};

extern "C" void onQuitSignal(int) {
    quitRequested = 1;
}

void handleQuitSignalsWith(void (*handler)(int), int flags) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = flags;
    for (int signal : kQuitSignals) {
        sigaction(signal, &action, nullptr);
    }
}
} // namespace

void catchQuitSignals() {
    quitRequested = 0;
    // SA_RESETHAND: the first signal asks, the next one is the system's.
    handleQuitSignalsWith(onQuitSignal, SA_RESTART | SA_RESETHAND);
}

bool quitSignalReceived() {
    return quitRequested != 0;
}

void releaseQuitSignals() {
    handleQuitSignalsWith(SIG_DFL, 0);
}

} // namespace vessa::platform
