// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace vessa::scene {

// What fills the window.
enum class Screen { Playing, Help, Information, GameOver };

// The screen a frame shows, as the screen machine (app) decided it.
struct ScreenShown {
    Screen screen = Screen::Playing;
    // The scene is drawn once more, without its HUD, before help covers it.
    bool pausing = false;
};

} // namespace vessa::scene
