// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ScreenMachine.h"

#include <gtest/gtest.h>

#include <vector>

using namespace vessa::app;
using namespace vessa::scene;

namespace {

using E = ScreenEvent;

// One event and the screen the player sees after it.
struct Step {
    E event;
    Screen shown;
};

// The steps of a story run in order on one machine, so each expected screen depends on all the
// events before it in that story.
struct Story {
    const char* name;
    std::vector<Step> steps;
};

TEST(ScreenMachineTest, EventsLeadThroughTheScreens) {
    // Help covers information, and information can change underneath it. In the second story F1
    // shows Help over Information, InfoPressed then leaves Help on show but closes the information
    // below, so the next F1 leads to Playing. The closing SceneDrawn checks that no pause is left
    // waiting to turn into help.
    const std::vector<Story> stories{
        {"pause, help, play",
         {{E::HelpPressed, Screen::Playing},
          {E::SceneDrawn, Screen::Help},
          {E::SceneDrawn, Screen::Help},
          {E::HelpPressed, Screen::Playing},
          {E::SceneDrawn, Screen::Playing}}},
        {"F1 on the information screen shows help at once, and F1 again goes back",
         {{E::InfoPressed, Screen::Information},
          {E::HelpPressed, Screen::Help},
          {E::HelpPressed, Screen::Information},
          {E::HelpPressed, Screen::Help},
          {E::InfoPressed, Screen::Help},
          {E::HelpPressed, Screen::Playing},
          {E::SceneDrawn, Screen::Playing}}},
        {"information over help and back",
         {{E::HelpPressed, Screen::Playing},
          {E::SceneDrawn, Screen::Help},
          {E::InfoPressed, Screen::Help},
          {E::HelpPressed, Screen::Information},
          {E::InfoPressed, Screen::Playing}}},
        {"game over covers every screen and a restart uncovers it",
         {{E::InfoPressed, Screen::Information},
          {E::LifeOut, Screen::GameOver},
          {E::LifeOut, Screen::GameOver},
          {E::SceneDrawn, Screen::GameOver},
          {E::Restarted, Screen::Information},
          {E::InfoPressed, Screen::Playing}}},
        {"a pause under game over turns into help only once the scene is drawn",
         {{E::LifeOut, Screen::GameOver},
          {E::HelpPressed, Screen::GameOver},
          {E::Restarted, Screen::Playing},
          {E::SceneDrawn, Screen::Help}}},
    };
    for (const Story& story : stories) {
        // A new machine for each story, so that no open screen or waiting pause carries over from
        // the last one.
        ScreenMachine screens;
        for (std::size_t i = 0; i < story.steps.size(); ++i) {
            const Step& step = story.steps[i];
            screens.change(step.event);
            // The step number counts from 0, as in the table.
            EXPECT_EQ(screens.shown(), step.shown) << story.name << ", step " << i;
        }
    }
}

TEST(ScreenMachineTest, OnlyTheUncoveredSceneSteersAndThePauseStopsItsDrawnHud) {
    ScreenMachine screens;
    EXPECT_TRUE(screens.playing());
    screens.change(E::HelpPressed);
    EXPECT_FALSE(screens.playing());
    // The pause lies between two screens: steering has ended already, while the help waits for
    // SceneDrawn.
    EXPECT_TRUE(screens.pausing()) << "the scene is drawn once more, without its HUD";
    screens.change(E::SceneDrawn);
    EXPECT_FALSE(screens.pausing());
    EXPECT_FALSE(screens.playing());
    // Pressed under the help, this opens the information screen unseen; closing the help then
    // uncovers it, and the scene still doesn't steer.
    screens.change(E::InfoPressed);
    screens.change(E::HelpPressed);
    EXPECT_EQ(screens.shown(), Screen::Information);
    EXPECT_FALSE(screens.playing());
    screens.change(E::InfoPressed);
    EXPECT_TRUE(screens.playing());
}

TEST(ScreenMachineTest, EachEventStopsTheShipAndMovesTheCursorAsItsKeyDoes) {
    struct Case {
        E event;
        bool stopShip, stopPitch, centreCursor;
    };
    // Each event meets a machine still in play, so InfoPressed here is the press that opens the
    // screen. HelpPressed is left out because its effects differ between the first press and the
    // second.
    for (const Case& c : {Case{E::InfoPressed, true, false, true}, Case{E::LifeOut, false, false, false},
                          Case{E::Restarted, false, false, false}, Case{E::SceneDrawn, false, false, false}}) {
        ScreenMachine screens;
        const ScreenEffects effects = screens.change(c.event);
        EXPECT_EQ(effects.stopShip, c.stopShip) << static_cast<int>(c.event);
        EXPECT_EQ(effects.stopPitch, c.stopPitch) << static_cast<int>(c.event);
        EXPECT_EQ(effects.centreCursor, c.centreCursor) << static_cast<int>(c.event);
    }
    ScreenMachine screens;
    const ScreenEffects pause = screens.change(E::HelpPressed);
    EXPECT_TRUE(pause.stopShip && pause.stopPitch && !pause.centreCursor);
    // No SceneDrawn comes between the two presses, so this one takes back a pause whose help has
    // not been shown yet. The cursor is centred on this way back, not when pausing.
    const ScreenEffects resume = screens.change(E::HelpPressed);
    EXPECT_TRUE(!resume.stopShip && !resume.stopPitch && resume.centreCursor);
}

} // namespace
