// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TickClock.h"

#include <gtest/gtest.h>

using namespace vessa::app;

namespace {

// Ticks a run of equal frames gives, in all.
int ticksOver(TickClock& clock, double frameSeconds, int frames) {
    int ticks = 0;
    for (int i = 0; i < frames; ++i) {
        ticks += clock.advance(frameSeconds);
    }
    return ticks;
}

TEST(TickClockTest, SixtyTicksToASecondOfFramesUpToAQuarterSecondAFrame) {
    struct Case {
        double frameSeconds;
        int frames;
        int ticks;
    } const cases[] = {
        {1.0 / 60, 600, 600}, // one a frame, never none and then two
        {1.0 / 144, 1440, 600}, {1.0 / 30, 300, 600},
        {0.1, 100, 600},        {0.25, 40, 600}, // the longest frame that still keeps time
        {0.5, 20, 300},                          // beyond it the game slows down instead of jumping
        {3600.0, 1, 15},                         // a clock that jumped an hour ahead
        {-5.0, 10, 0},                           // or went back
        {0.0, 10, 0},
    };
    for (const Case& c : cases) {
        TickClock clock;
        EXPECT_EQ(ticksOver(clock, c.frameSeconds, c.frames), c.ticks) << c.frameSeconds << " s frames";
    }
    TickClock sixty;
    for (int i = 0; i < 600; ++i) {
        ASSERT_EQ(sixty.advance(1.0 / 60), 1) << "frame " << i;
    }
}

TEST(TickClockTest, TheBlendSaysHowFarTheFrameStandsTowardsTheNextTick) {
    TickClock clock;
    EXPECT_EQ(clock.blend(), 0.0);
    EXPECT_EQ(clock.advance(0.25 / 60), 0);
    EXPECT_NEAR(clock.blend(), 0.25, 1e-9);
    EXPECT_EQ(clock.advance(0.5 / 60), 0);
    EXPECT_NEAR(clock.blend(), 0.75, 1e-9);
    EXPECT_EQ(clock.advance(0.5 / 60), 1);
    EXPECT_NEAR(clock.blend(), 0.25, 1e-9);
    EXPECT_EQ(clock.advance(2.0 / 60), 2);
    EXPECT_NEAR(clock.blend(), 0.25, 1e-9);
}

} // namespace
