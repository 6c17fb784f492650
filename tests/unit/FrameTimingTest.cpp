// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/FrameLoop.h"

#include <gtest/gtest.h>

using namespace vessa::app;

TEST(FrameTimingTest, DeltaIsMeasuredOrExactlyOne) {
    double previous = 10.0;
    EXPECT_DOUBLE_EQ(frameDelta(10.25, previous, true), 0.25);
    EXPECT_DOUBLE_EQ(previous, 10.25);
    // Switched off, the delta is 1.0 however long the frame took, and the clock still advances.
    EXPECT_EQ(frameDelta(13.0, previous, false), 1.0);
    EXPECT_DOUBLE_EQ(previous, 13.0);
    EXPECT_DOUBLE_EQ(frameDelta(13.5, previous, true), 0.5);
    // A clock that went back gives a frame of no time, and the next frame counts from there.
    EXPECT_EQ(frameDelta(12.0, previous, true), 0.0);
    EXPECT_DOUBLE_EQ(frameDelta(12.5, previous, true), 0.5);
}

TEST(FrameTimingTest, SkyBoxTimerRunsToNinetyAndWrapsOnlyAbove) {
    // Frames of exactly one second: 0, 20, 40, 60, 80, then 100 is reset to 0.
    float timer = 0.0f;
    std::vector<float> seen;
    for (int frame = 0; frame < 6; ++frame) {
        timer = advanceSkyBoxTimer(timer, 1.0);
        seen.push_back(timer);
    }
    EXPECT_EQ(seen, (std::vector<float>{20, 40, 60, 80, 0, 20}));

    EXPECT_EQ(advanceSkyBoxTimer(85.0f, 0.25), 90.0f) << "exactly 90 stays";
    EXPECT_EQ(advanceSkyBoxTimer(89.0f, 0.06), 0.0f) << "90.2 is reset";
    EXPECT_FLOAT_EQ(advanceSkyBoxTimer(1.0f, 0.016), 1.32f);
}
