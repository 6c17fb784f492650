// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/StartupClock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using vessa::platform::StartupClock;

namespace quendra::test {
namespace {

void busyFor(std::chrono::milliseconds span) {
    const auto end = std::chrono::steady_clock::now() + span;
    while (std::chrono::steady_clock::now() < end) {
    }
}

// Set-up charges the stage it is in, on the thread that made the clock active; a helper's scopes
// (work the main thread waits for is charged where it waits) and scopes after the clock was put
// away count nothing.
TEST(StartupClockTest, ChargesTheActiveThreadsScopesOnly) {
    constexpr auto kSpan = std::chrono::milliseconds(20);
    const double span = std::chrono::duration<double>(kSpan).count();
    StartupClock clock;
    StartupClock::setActive(&clock);
    {
        StartupClock::Scope shaders(StartupClock::Shaders);
        busyFor(kSpan);
        std::thread helper([kSpan] {
            StartupClock::Scope pictures(StartupClock::Pictures);
            busyFor(kSpan);
        });
        helper.join();
    }
    StartupClock::setActive(nullptr);
    {
        StartupClock::Scope font(StartupClock::Font);
        busyFor(kSpan);
    }
    EXPECT_GE(clock.seconds(StartupClock::Shaders), 2 * span) << "the wait for the helper is the set-up's";
    EXPECT_EQ(clock.seconds(StartupClock::Pictures), 0.0) << "a helper's scope counted";
    EXPECT_EQ(clock.seconds(StartupClock::Font), 0.0) << "a scope after the clock was put away counted";
}

} // namespace
} // namespace quendra::test
