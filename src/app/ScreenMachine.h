// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "scene/ScreenShown.h"

namespace vessa::app {

// Everything that changes the screen. The keys, the pad, the player leaving the window, the
// game's rules and the frame loop all go through ScreenMachine::change.
enum class ScreenEvent {
    HelpPressed, // F1, the pad's help button, or the player leaving a playing window
    InfoPressed, // F4 or the pad's information button
    LifeOut,     // a tick found the ship's life gone
    Restarted,   // the game started again from the game-over screen
    SceneDrawn,  // the playing screen was drawn: a pause turns into the help screen here
};

// What a change asks of the rest of the game; the caller carries it out.
struct ScreenEffects {
    bool stopShip = false;  // the ship's speed to 0
    bool stopPitch = false; // and its pitch rate as well
    bool centreCursor = false;
};

// The screen the game shows. Help is reached through a pause: the first press stops the ship,
// the next drawn scene (without its HUD) turns into the help screen, and a second press leaves
// it. Over the information screen no scene is drawn, so there the first press shows help at once.
//
// Help and information may stand together: help covers the information screen, game over covers
// both, and each comes back when the one above it goes.
class ScreenMachine {
public:
    // The one transition function.
    ScreenEffects change(ScreenEvent event);

    scene::Screen shown() const;
    // The scene is drawn once more, without its HUD, before help covers it.
    bool pausing() const { return paused && shown() == scene::Screen::Playing; }
    // Playing and not pausing: the ship or the free camera is steered.
    bool playing() const { return !paused && shown() == scene::Screen::Playing; }

private:
    bool paused = false;
    bool help = false;
    bool information = false;
    bool over = false;
};

} // namespace vessa::app
