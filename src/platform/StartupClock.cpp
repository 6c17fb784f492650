// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/StartupClock.h"

namespace vessa::platform {

namespace {
// The clock the thread that made it active charges. Scopes open in loaders of every layer, to
// which no clock is handed. Set-up runs on that thread; work handed to helper threads is timed
// where it waits for them, so the helpers, seeing none, count nothing.
thread_local StartupClock* activeClock = nullptr;
} // namespace

StartupClock::StartupClock() : since(Clock::now()) {
    stack[0] = Other;
}

void StartupClock::setActive(StartupClock* clock) {
    activeClock = clock;
}

const char* StartupClock::stageName(Stage stage) {
    static const char* const names[StageCount] = {
        "window and context", "shaders",     "pictures", "models", "shapes", "sky boxes", "font", "sound",
        "pipeline warm-up",   "first frame", "other"};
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

StartupClock::Scope::Scope(Stage stage) : counted(activeClock != nullptr) {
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
