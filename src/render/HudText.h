// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "render/TextAlign.h"

#include <string>

// The texts of the HUD and of the help and game-over screens, and where they go.
namespace vessa::render::hud {

std::string statusText(int culledCount, int frameTimeMs);
std::string lifeText(float life, int collectedCount, int distanceFromBasis);
// The same texts written into `out`, whose storage is reused: the HUD allocates nothing per frame.
void writeStatusText(std::string& out, int culledCount, int frameTimeMs);
void writeLifeText(std::string& out, float life, int collectedCount, int distanceFromBasis);
std::string gameOverText(int collectedCount);
const std::string& helpMouseText();

// Block positions in normalised device coordinates (pen start of the first line).
constexpr float leftColumnX = -0.98f;
constexpr float rightColumnX = 0.98f;
constexpr float topRowY = 0.95f;
constexpr float helpMouseY = -0.1f;
constexpr float gameOverX = 0.0f;
constexpr float gameOverY = -0.8f;
// The left column's blocks start at its x, the right column's end there; the score lines are
// centred.
constexpr TextAlign leftColumnAlignment = Left;
constexpr TextAlign rightColumnAlignment = Right;
constexpr TextAlign gameOverAlignment = Center;

} // namespace vessa::render::hud
