// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/BrowserTicks.h"

#include <emscripten.h>

namespace {
// The process's: the page reads it through a C function, which has no object to ask. A double
// counts ticks exactly for far longer than a page stays open, and reaches the page as a plain
// number.
double ticksPlayed = 0.0;
} // namespace

namespace vessa::platform {

void countBrowserTick() {
    ticksPlayed += 1.0;
}

} // namespace vessa::platform

extern "C" EMSCRIPTEN_KEEPALIVE double quendra_ticks_played() {
    return ticksPlayed;
}
