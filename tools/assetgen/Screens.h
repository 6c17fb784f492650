// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

// The full-screen pictures: game-over background, help posters for wide and for narrow windows,
// information screen, and the lens colour ramp of the flare effect.
namespace screens {

constexpr int width = 1920, height = 1080;
// The help poster of narrow windows (square, portrait, 4:3) is square.
constexpr int narrowSide = 1200;

bool gameOver(const std::string& path, const std::string& fontFile);
bool helpPoster(const std::string& path, const std::string& fontFile);
bool narrowHelpPoster(const std::string& path, const std::string& fontFile);
bool spaceWasteInfo(const std::string& path, const std::string& fontFile);
// The flare colours along the bottom row, stored red/blue swapped because the game uploads the
// decoder's blue-first bytes as if they were red-first.
bool lensColor(const std::string& path);

} // namespace screens
