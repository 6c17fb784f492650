// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/GameState.h"

#include <gtest/gtest.h>

using namespace vessa::app;

// Checks a freshly built GameState against the values a game begins with: the switches, the
// station's place and the background sound. Wireframe is the one switch here expected to be off.
TEST(GameStateTest, StartsWithTheDocumentedSwitches) {
    GameState s;
    EXPECT_TRUE(s.bloomOn && s.lensFlareOn && s.transparencyOn && s.frustumCullingOn && s.skyBoxAnimationOn);
    EXPECT_TRUE(s.spotLightsOn && s.useFrameTime && s.running && s.shipControl && s.shipAtStation);
    EXPECT_FALSE(s.wireframe);
    EXPECT_TRUE(s.screens.playing());
    EXPECT_EQ(s.stationPosition, glm::vec3(-10.0f, -4.0f, -50.0f));
    EXPECT_EQ(s.backgroundSoundPath, "data\\soundSpace.wav");
}
