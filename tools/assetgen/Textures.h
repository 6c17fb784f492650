// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "Image.h"

#include <cstdint>

// Procedural surface pictures shared by the models. All of them tile seamlessly, because the
// models map them by position and the game samples them with repeat wrapping.
namespace textures {

struct PanelStyle {
    glm::vec3 base{0.62f, 0.64f, 0.66f};
    glm::vec3 tintSpread{0.06f, 0.06f, 0.06f}; // random shift per panel
    int cells = 4;                             // panels per side before splitting
    float grime = 0.35f;
    float rust = 0.0f;
    float rivets = 1.0f;
    float scorch = 0.0f;
};

Image panels(int size, const PanelStyle& style, uint32_t seed);
// Dark machinery: ribs, vents and bolts.
Image greeble(int size, glm::vec3 base, uint32_t seed);
// Engine nozzle seen from behind: dark rim, hot bright core (bright enough to bloom).
Image nozzle(int size, glm::vec3 hot);
// Diagonal warning stripes with a stencil label, e.g. for containers.
Image hazard(int size, glm::vec3 a, glm::vec3 b, float grime, uint32_t seed);
// Solar cells in a grid with silver bus lines.
Image solarCells(int size, uint32_t seed);
// Ceramic heat-shield tiles, scorched.
Image heatTiles(int size, uint32_t seed);
// Plain colour with a light noise (keeps flat parts from looking like plastic).
Image noisy(int size, glm::vec3 c, float amount, uint32_t seed);
// Glowing material (crystal, lamps, arrow): bright core colour with veins.
Image glow(int size, glm::vec3 c, float veins, uint32_t seed);
// Windshield glass with alpha about `alpha`, a faint tint and scratches.
Image glass(int size, float alpha, uint32_t seed);
// Instrument panel with screens, dials and buttons.
Image instruments(int size, uint32_t seed);

void addGrime(Image& img, float amount, int period, uint32_t seed);
} // namespace textures
