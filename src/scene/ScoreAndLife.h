// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace vessa::scene {

// The player's figures the HUD and the game-over screen show; the ship's life is the ship's own
// (`Movable_Mesh::life`).
struct ScoreAndLife {
    int collectedCount = 0;
    int distanceFromBasis = 0;
};

} // namespace vessa::scene
