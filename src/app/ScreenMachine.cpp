// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ScreenMachine.h"

using vessa::scene::Screen;

namespace vessa::app {

// Derives the visible screen from four independent flags, tested from the topmost down, while
// events change the flags and return effects for the caller to apply.
Screen ScreenMachine::shown() const {
    if (over) {
        return Screen::GameOver;
    }
    if (help) {
        return Screen::Help;
    }
    return information ? Screen::Information : Screen::Playing;
}

ScreenEffects ScreenMachine::change(ScreenEvent event) {
    ScreenEffects effects;
    switch (event) {
    case ScreenEvent::HelpPressed:
        // From play, the first press sets paused alone, SceneDrawn then sets help, and the next
        // press clears both.
        paused = !paused;
        if (paused) {
            effects.stopShip = effects.stopPitch = true;
            // No scene is drawn under the information screen: help covers it at once.
            if (shown() == Screen::Information) {
                help = true;
            }
        } else {
            help = !help;
            effects.centreCursor = true;
        }
        break;
    case ScreenEvent::InfoPressed:
        information = !information;
        effects.stopShip = true;
        effects.centreCursor = true;
        break;
    case ScreenEvent::LifeOut:
        over = true;
        break;
    case ScreenEvent::Restarted:
        over = false;
        break;
    case ScreenEvent::SceneDrawn:
        // Once help is set, pausing() is false, so further drawn scenes change nothing.
        if (pausing()) {
            help = true;
        }
        break;
    }
    return effects;
}

} // namespace vessa::app
