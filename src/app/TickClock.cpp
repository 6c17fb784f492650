// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TickClock.h"

#include <algorithm>

namespace vessa::app {

namespace {
// Frame times that add up to a whole tick on paper may miss it by rounding; a sixtieth of a
// second measured exactly must still give its tick, not none now and two later.
constexpr double kRoundingSlack = 1e-9;
} // namespace

int TickClock::advance(double frameSeconds) {
    pending += std::clamp(frameSeconds, 0.0, kMostCatchUp);
    int ticks = 0;
    while (pending + kRoundingSlack >= kTickSeconds) {
        pending = std::max(0.0, pending - kTickSeconds);
        ++ticks;
    }
    return ticks;
}

double TickClock::blend() const {
    return std::clamp(pending / kTickSeconds, 0.0, 1.0);
}

} // namespace vessa::app
