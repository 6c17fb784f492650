// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/FrameRenderer.h"
#include "render/HudText.h"

#include "app/GameState.h"

#include <gtest/gtest.h>

#include <sstream>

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
    auto lines = [](const std::string& text) {
        std::vector<std::string> out;
        std::stringstream in(text);
        for (std::string line; std::getline(in, line);) {
            out.push_back(line);
        }
        return out;
    };
    const std::vector<std::string> keys = lines(hud::helpKeysText());
    ASSERT_EQ(keys.size(), 10u);
    EXPECT_EQ(keys.front(), "Press 'F2' for FrameTime ON/OFF");
    EXPECT_EQ(keys[4], "Press 'F9' for Transparency on/off (ship-windshield)");
    EXPECT_EQ(keys.back(), "Press 'C' for changing the camera View");

    // The mouse help is right-aligned as one block; its runs of leading spaces line it up.
    const std::vector<std::string> mouse = lines(hud::helpMouseText());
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
    ASSERT_EQ(mouse.size(), std::size(expected));
    for (size_t i = 0; i < mouse.size(); ++i) {
        EXPECT_EQ(mouse[i], std::string(expected[i].first, ' ') + expected[i].second) << "line " << i;
    }
    EXPECT_NE(hud::helpMouseText().back(), '\n');
}

TEST(SkyBoxChoiceTest, TimerPicksTheBox) {
    // The pass only compares pointers, so stand-ins do for the three boxes.
    auto* nine = reinterpret_cast<vessa::SkyBox*>(0x9);
    auto* ten = reinterpret_cast<vessa::SkyBox*>(0x10);
    auto* eleven = reinterpret_cast<vessa::SkyBox*>(0x11);
    struct {
        bool animation;
        float timer;
        vessa::SkyBox* box;
    } const cases[] = {
        {true, 0.0f, nine},   {true, 49.99f, nine}, {true, 50.0f, ten},     {true, 74.99f, ten},
        {true, 75.0f, eleven}, {true, 90.0f, eleven}, {false, 60.0f, nine}, {false, 80.0f, nine},
    };
    const GameState saved = gameState;
    gameState.skyBox9 = nine;
    gameState.skyBox10 = ten;
    gameState.skyBox11 = eleven;
    for (const auto& c : cases) {
        gameState.skyBoxAnimationOn = c.animation;
        gameState.skyBoxTimer = c.timer;
        EXPECT_EQ(chooseSkyBox(), c.box) << "animation " << c.animation << " timer " << c.timer;
    }
    gameState = saved;
}
