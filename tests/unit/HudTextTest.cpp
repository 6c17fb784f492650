// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/HudText.h"
#include "render/FrameRenderer.h"

#include "app/GameState.h"
#include "app/Switches.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace vessa::app;
using namespace vessa::render;

// Checks the texts the HUD shows and the choice of sky box, all by comparing the results of plain
// functions with fixed expectations. The status, life and game-over texts are compared whole,
// including their line breaks. The help texts are split into lines first, so that a failure points
// to one line. Life is a float cut towards zero, not rounded: 99.7 shows as 99, -7.9 as -7, and
// -0.5 as 0 without a minus sign. The game-over text counts 100 points a cube.
TEST(HudTextTest, FiguresAreWholeNumbers) {
    EXPECT_EQ(hud::statusText(3, 16), "Culled Objects: 3\nFrametime: 16ms\n! Press 'F1' for Help / Pause !");
    struct {
        float life;
        int collected;
        int distance;
        const char* text;
    } const lifeCases[] = {
        {99.7f, 2, 140, "Life: 99\nCollected waste: 2\nDistance from basis: 140"},
        {-0.5f, 0, -3, "Life: 0\nCollected waste: 0\nDistance from basis: -3"},
        {-7.9f, 12, 0, "Life: -7\nCollected waste: 12\nDistance from basis: 0"},
    };
    for (const auto& c : lifeCases) {
        EXPECT_EQ(hud::lifeText(c.life, c.collected, c.distance), c.text);
    }
    EXPECT_EQ(hud::gameOverText(7), "you got 700 points for 7 cubes! Can you get more?? Try Again :p\n"
                                    "Press ENTER TO START AGAIN, OR ESC TO EXIT");
}

TEST(HudTextTest, HelpTextsLineByLine) {
    // getline() gives no extra empty line for a newline at the very end, so the line count cannot
    // reveal one.
    auto lines = [](const std::string& text) {
        std::vector<std::string> out;
        std::stringstream in(text);
        for (std::string line; std::getline(in, line);) {
            out.push_back(line);
        }
        return out;
    };
    const std::vector<std::string> keys = lines(switchHelpText());
    // An assertion that stops the test, since front(), back() and keys[4] below need the lines to
    // exist.
    ASSERT_EQ(keys.size(), 10u);
    EXPECT_EQ(keys.front(), "Press 'F2' for FrameTime ON/OFF");
    EXPECT_EQ(keys[4], "Press 'F9' for Transparency on/off (ship-windshield)");
    EXPECT_EQ(keys.back(), "Press 'C' for changing the camera View");

    // The mouse help is right-aligned as one block; its runs of leading spaces line it up.
    const std::vector<std::string> mouse = lines(hud::helpMouseText());
    // Each pair is the number of leading spaces and the text after them.
    const std::pair<size_t, std::string> expected[] = {
        {0, "RIGHT-CLICK and HOLD for free moving around with W;S;A;D"},
        {32, "Move the mouse to change the Ship direction"},
        {10, "LEFT-CLICK and HOLD for yaw-rotation with the mouse"},
        {31, "Press W/S Keys to move Forward/Backwards"},
        {36, "Press A/D Keys to move To Left/To Right"},
        {55, "Press UP-DOWN Keys to pitch"},
        {54, "Press LEFT-RIGHT Keys to roll"},
        {46, "Press 'R' to go home (reset to start)"},
    };
    // Both lists must be equally long before the loop uses one index for both.
    ASSERT_EQ(mouse.size(), std::size(expected));
    for (size_t i = 0; i < mouse.size(); ++i) {
        EXPECT_EQ(mouse[i], std::string(expected[i].first, ' ') + expected[i].second) << "line " << i;
    }
    // Checked on the raw text, because splitting it into lines hides a final newline.
    EXPECT_NE(hud::helpMouseText().back(), '\n');
}

// Each limit belongs to the box that begins there: 49.99 still gives box 0, 50 gives 1 and 75
// gives 2, which then stays, as at 90. With the animation off the timer is ignored and box 0 is
// used.
TEST(SkyBoxChoiceTest, TimerPicksTheBox) {
    struct {
        bool animation;
        float timer;
        int sky;
    } const cases[] = {
        {true, 0.0f, 0},  {true, 49.99f, 0}, {true, 50.0f, 1},  {true, 74.99f, 1},
        {true, 75.0f, 2}, {true, 90.0f, 2},  {false, 60.0f, 0}, {false, 80.0f, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(skyInTurn(c.animation, c.timer), c.sky) << "animation " << c.animation << " timer " << c.timer;
    }
}
