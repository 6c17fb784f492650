// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "platform/Gl.h"
#include "scene/ScreenShown.h"

#include <optional>

// Everything that changes the screen. The keys, the pad, the player leaving the window, the
// game's rules and the frame loop all go through ScreenMachine::change.
enum class ScreenEvent {
    HelpPressed,  // F1, the pad's help button, or the player leaving a playing window
    InfoPressed,  // F4 or the pad's information button
    LifeOut,      // a tick found the ship's life gone
    Restarted,    // the game started again from the game-over screen
    SceneDrawn,   // the playing screen was drawn: a pause turns into the help screen here
};

// What a change asks of the rest of the game; the caller carries it out.
struct ScreenEffects {
    std::optional<GLenum> drawBuffer; // where the frames go from now on
    bool stopShip = false;            // the ship's speed to 0
    bool stopPitch = false;           // and its pitch rate as well
    bool centreCursor = false;
};

// The screen the game shows and how it is presented. Help is reached through a pause: the
// first press stops the ship and sends drawing to the front buffer, the next drawn scene (without
// its HUD) turns into the help screen, and a second press leaves it. The help and game-over
// screens are drawn into the front buffer and flushed; everything else is swapped.
//
// Help and information may stand together: help covers the information screen, game over covers
// both, and each comes back when the one above it goes. A press of F1 on the information screen
// pauses without ever drawing the scene, so the next press turns help on while drawing goes
// back to the back buffer: the window then keeps its last picture until F1 is pressed twice more.
class ScreenMachine {
public:
    // The one transition function.
    ScreenEffects change(ScreenEvent event);

    Screen shown() const;
    // The scene is drawn once more, without its HUD, before help covers it.
    bool pausing() const { return paused && shown() == Screen::Playing; }
    // Playing and not pausing: the ship or the free camera is steered.
    bool playing() const { return !paused && shown() == Screen::Playing; }
    // The help and game-over screens stand in the front buffer: a frame is flushed, not swapped.
    bool presentedByFlush() const { return shown() == Screen::Help || shown() == Screen::GameOver; }

private:
    bool paused = false;
    bool help = false;
    bool information = false;
    bool over = false;
};
