// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ScreenMachine.h"

// Keeps the screen as four independent flags that change() flips and shown() ranks, so a covered
// screen's flag survives until the one above it goes. Callers must carry out the returned effects,
// because nothing here touches the ship or the draw buffer.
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
        paused = !paused;
        if (paused) {
            effects.drawBuffer = GL_FRONT;
            effects.stopShip = effects.stopPitch = true;
        } else {
            // Normally SceneDrawn has set help by now, so this clears it.
            help = !help;
            effects.drawBuffer = GL_BACK;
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
        effects.drawBuffer = GL_FRONT;
        break;
    case ScreenEvent::Restarted:
        over = false;
        effects.drawBuffer = GL_BACK;
        break;
    case ScreenEvent::SceneDrawn:
        // Once help is set pausing() is false, so further SceneDrawn events change nothing.
        if (pausing()) {
            help = true;
        }
        break;
    }
    return effects;
}
