// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "app/ScreenMachine.h"

namespace quendra::test {

// Brings `screen` up the way the game does (help through a pause and a drawn scene), without
// the draw buffer, ship or cursor changes the game makes along the way.
inline void showScreen(vessa::app::ScreenMachine& screens, vessa::scene::Screen screen) {
    switch (screen) {
    case vessa::scene::Screen::Help:
        screens.change(vessa::app::ScreenEvent::HelpPressed);
        screens.change(vessa::app::ScreenEvent::SceneDrawn);
        break;
    case vessa::scene::Screen::Information:
        screens.change(vessa::app::ScreenEvent::InfoPressed);
        break;
    case vessa::scene::Screen::GameOver:
        screens.change(vessa::app::ScreenEvent::LifeOut);
        break;
    case vessa::scene::Screen::Playing:
        break;
    }
}

// Takes down a screen that showScreen brought up.
inline void closeScreen(vessa::app::ScreenMachine& screens, vessa::scene::Screen screen) {
    switch (screen) {
    case vessa::scene::Screen::Help:
        screens.change(vessa::app::ScreenEvent::HelpPressed);
        break;
    case vessa::scene::Screen::Information:
        screens.change(vessa::app::ScreenEvent::InfoPressed);
        break;
    case vessa::scene::Screen::GameOver:
        screens.change(vessa::app::ScreenEvent::Restarted);
        break;
    case vessa::scene::Screen::Playing:
        break;
    }
}

} // namespace quendra::test
