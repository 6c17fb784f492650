// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "app/ScreenMachine.h"

namespace quendra::test {

// Brings `screen` up the way the game does (help through a pause and a drawn scene), without
// the draw buffer, ship or cursor changes the game makes along the way.
inline void showScreen(ScreenMachine& screens, Screen screen) {
    switch (screen) {
    case Screen::Help:
        screens.change(ScreenEvent::HelpPressed);
        screens.change(ScreenEvent::SceneDrawn);
        break;
    case Screen::Information:
        screens.change(ScreenEvent::InfoPressed);
        break;
    case Screen::GameOver:
        screens.change(ScreenEvent::LifeOut);
        break;
    case Screen::Playing:
        break;
    }
}

// Takes down a screen that showScreen brought up.
inline void closeScreen(ScreenMachine& screens, Screen screen) {
    switch (screen) {
    case Screen::Help:
        screens.change(ScreenEvent::HelpPressed);
        break;
    case Screen::Information:
        screens.change(ScreenEvent::InfoPressed);
        break;
    case Screen::GameOver:
        screens.change(ScreenEvent::Restarted);
        break;
    case Screen::Playing:
        break;
    }
}

} // namespace quendra::test
