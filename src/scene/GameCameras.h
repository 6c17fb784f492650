// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's two cameras: the projection both use, and where each rides on the ship, as
// ship-local offsets of the eye and of the point it looks at (the ship's nose points along +Z).
#include <glm/glm.hpp>

namespace vessa::scene::gameCameras {

constexpr float kFieldOfView = 60.0f; // vertical, in degrees
constexpr float kNearPlane = 0.1f;
constexpr float kFarPlane = 500.0f;

// Behind and above the ship, looking at its centre.
inline const glm::vec3 kChaseEyeOffset{0.0f, 4.0f, -8.0f};
inline const glm::vec3 kChaseTargetOffset{0.0f, 0.0f, 0.0f};
// The pilot's seat, looking ahead and a little up through the windshield.
inline const glm::vec3 kCockpitEyeOffset{0.0f, 0.5f, 1.88f};
inline const glm::vec3 kCockpitTargetOffset{0.0f, 1.55f, 10.0f};

} // namespace vessa::scene::gameCameras
