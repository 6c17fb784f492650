// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/StartupClock.h"

#include <thread>

namespace vessa::platform {

namespace {
StartupClock* activeClock = nullptr;
// Set-up runs on the main thread; work handed to helper threads is timed where the main
// thread waits for it, so only the main thread's scopes count.
std::thread::id clockThread;
} // namespace

StartupClock::StartupClock() : since(Clock::now()) {
    stack[0] = Other;
}

void StartupClock::setActive(StartupClock* clock) {
    activeClock = clock;
    clockThread = std::this_thread::get_id();
}

const char* StartupClock::stageName(Stage stage) {
    static const char* const names[StageCount] = {"window and context", "shaders", "pictures", "models", "shapes",
                                                   "sky boxes", "font", "sound", "first frame", "other"};
    return names[stage];
}

void StartupClock::enter(Stage stage) {
    const Clock::time_point now = Clock::now();
    totals[stack[depth]] += std::chrono::duration<double>(now - since).count();
    since = now;
    if (depth + 1 < kMaxDepth) {
        stack[++depth] = stage;
    }
}

void StartupClock::leave() {
    const Clock::time_point now = Clock::now();
    totals[stack[depth]] += std::chrono::duration<double>(now - since).count();
    since = now;
    if (depth > 0) {
        --depth;
    }
}

StartupClock::Scope::Scope(Stage stage)
    : counted(activeClock != nullptr && std::this_thread::get_id() == clockThread) {
    if (counted) {
        activeClock->enter(stage);
    }
}

StartupClock::Scope::~Scope() {
    if (counted && activeClock) {
        activeClock->leave();
    }
}

} // namespace vessa::platform
