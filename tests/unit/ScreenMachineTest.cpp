// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ScreenMachine.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using E = ScreenEvent;

// One event and what the player sees after it: the screen, whether it is flushed in the front
// buffer rather than swapped, and the draw buffer the change asks for (none: left as it was).
struct Step {
    E event;
    // The screen after the event: a HelpPressed while playing still shows Playing, and Help comes
    // with the next SceneDrawn.
    Screen shown;
    bool flushed;
    std::optional<GLenum> buffer;
};

// A run of events on one machine, each step building on the state the earlier ones left.
struct Story {
    const char* name;
    std::vector<Step> steps;
};

TEST(ScreenMachineTest, EventsLeadThroughTheScreensAndTheirBuffers) {
    const std::optional<GLenum> none;
    // The stories also fix which screen covers which. Help lies over information: InfoPressed
    // under help leaves Help shown, and the next HelpPressed uncovers Information. Game over lies
    // over information in the same way, and Restarted brings back what was underneath.
    const std::vector<Story> stories{
        {"pause, help, play",
         {{E::HelpPressed, Screen::Playing, false, GL_FRONT},
          {E::SceneDrawn, Screen::Help, true, none},
          {E::SceneDrawn, Screen::Help, true, none},
          {E::HelpPressed, Screen::Playing, false, GL_BACK},
          {E::SceneDrawn, Screen::Playing, false, none}}},
        {"F1 on the information screen freezes the window until two more presses",
         {{E::InfoPressed, Screen::Information, false, none},
          {E::HelpPressed, Screen::Information, false, GL_FRONT},
          {E::SceneDrawn, Screen::Information, false, none},
          {E::HelpPressed, Screen::Help, true, GL_BACK},
          {E::HelpPressed, Screen::Help, true, GL_FRONT},
          {E::HelpPressed, Screen::Information, false, GL_BACK},
          {E::InfoPressed, Screen::Playing, false, none}}},
        {"information over help and back",
         {{E::HelpPressed, Screen::Playing, false, GL_FRONT},
          {E::SceneDrawn, Screen::Help, true, none},
          {E::InfoPressed, Screen::Help, true, none},
          {E::HelpPressed, Screen::Information, false, GL_BACK},
          {E::InfoPressed, Screen::Playing, false, none}}},
        {"game over covers every screen and a restart uncovers it",
         {{E::InfoPressed, Screen::Information, false, none},
          {E::LifeOut, Screen::GameOver, true, GL_FRONT},
          {E::LifeOut, Screen::GameOver, true, GL_FRONT},
          {E::SceneDrawn, Screen::GameOver, true, none},
          {E::Restarted, Screen::Information, false, GL_BACK},
          {E::InfoPressed, Screen::Playing, false, none}}},
        {"a pause under game over turns into help only once the scene is drawn",
         {{E::LifeOut, Screen::GameOver, true, GL_FRONT},
          {E::HelpPressed, Screen::GameOver, true, GL_FRONT},
          {E::Restarted, Screen::Playing, false, GL_BACK},
          {E::SceneDrawn, Screen::Help, true, none}}},
    };
    for (const Story& story : stories) {
        // Each story starts afresh on the playing screen, while the steps within it share the
        // machine.
        ScreenMachine screens;
        for (std::size_t i = 0; i < story.steps.size(); ++i) {
            const Step& step = story.steps[i];
            // The event has to come first, as the checks below read the state it leads to. The
            // effects belong to this one change and are not kept up: in the first story GL_FRONT
            // is asked for at step 0, and step 1 shows Help by flush without asking again.
            const ScreenEffects effects = screens.change(step.event);
            EXPECT_EQ(screens.shown(), step.shown) << story.name << ", step " << i;
            EXPECT_EQ(screens.presentedByFlush(), step.flushed) << story.name << ", step " << i;
            EXPECT_EQ(effects.drawBuffer, step.buffer) << story.name << ", step " << i;
        }
    }
}

// Follows one pause from the key press to the help screen. Between the two lies a state that is
// neither playing nor help, and it lasts until SceneDrawn.
TEST(ScreenMachineTest, OnlyTheUncoveredSceneSteersAndThePauseStopsItsDrawnHud) {
    ScreenMachine screens;
    EXPECT_TRUE(screens.playing());
    // Steering ends with the key press itself, before the help screen is up.
    screens.change(E::HelpPressed);
    EXPECT_FALSE(screens.playing());
    EXPECT_TRUE(screens.pausing()) << "the scene is drawn once more, without its HUD";
    // The last picture is done, so the pause is complete and must not be asked for again.
    screens.change(E::SceneDrawn);
    EXPECT_FALSE(screens.pausing());
    EXPECT_FALSE(screens.playing());
    // Pressed while help is up, so the information screen waits beneath it; the next help press
    // takes help away and uncovers it. The pause is over then, but the scene is still covered and
    // must not steer.
    screens.change(E::InfoPressed);
    screens.change(E::HelpPressed);
    EXPECT_EQ(screens.shown(), Screen::Information);
    EXPECT_FALSE(screens.playing());
}

// HelpPressed is not in the table because its effects depend on the state: the first press pauses
// and the second resumes, so both are checked in turn on one machine at the end.
TEST(ScreenMachineTest, EachEventStopsTheShipAndMovesTheCursorAsItsKeyDoes) {
    struct Case {
        E event;
        bool stopShip, stopPitch, centreCursor;
    };
    for (const Case& c : {Case{E::InfoPressed, true, false, true}, Case{E::LifeOut, false, false, false},
                          Case{E::Restarted, false, false, false}, Case{E::SceneDrawn, false, false, false}}) {
        // A new machine for each event, so that the effects are those of a first event while
        // playing.
        ScreenMachine screens;
        const ScreenEffects effects = screens.change(c.event);
        // The number of the event tells the cases apart when one fails.
        EXPECT_EQ(effects.stopShip, c.stopShip) << static_cast<int>(c.event);
        EXPECT_EQ(effects.stopPitch, c.stopPitch) << static_cast<int>(c.event);
        EXPECT_EQ(effects.centreCursor, c.centreCursor) << static_cast<int>(c.event);
    }
    ScreenMachine screens;
    // Pausing stops both the ship and its pitch, where InfoPressed stops the ship alone, and it
    // leaves the cursor where it is.
    const ScreenEffects pause = screens.change(E::HelpPressed);
    EXPECT_TRUE(pause.stopShip && pause.stopPitch && !pause.centreCursor);
    // The exact reverse: nothing is stopped, and the cursor is centred. No SceneDrawn came in
    // between, so a second press resumes even before help has been shown.
    const ScreenEffects resume = screens.change(E::HelpPressed);
    EXPECT_TRUE(!resume.stopShip && !resume.stopPitch && resume.centreCursor);
}

} // namespace
