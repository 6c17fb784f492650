// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/GameRules.h"

#include <gtest/gtest.h>

using namespace vessa::app;

namespace {

// Checks the distance figure for a start distance of 16.25546: 32.5 gives 0 and 32.52 gives 16,
// either side of twice the start, and 40 gives 23, fraction dropped.
TEST(DistanceFigureTest, ZeroInsideTheHomeZoneWholeUnitsBeyond) {
    const double start = 16.25546; // the game's start distance
    struct Case {
        float distance;
        int figure;
    };
    for (const Case& c :
         {Case{40.0f, 23}, Case{16.0f, 0}, Case{32.5f, 0}, Case{32.52f, 16}, Case{1000.0f, 983}, Case{0.5f, 0}}) {
        EXPECT_EQ(distanceFigure(c.distance, start), c.figure) << c.distance;
    }
}

} // namespace
