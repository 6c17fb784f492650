// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Transform conventions: GLM column-major matrices, translation in column 3,
// rotations taking degrees (converted to GLM's radians here).
#include <glm/glm.hpp>

class btTransform;

namespace vessa::scene {

constexpr float kDegreesPerRadian = 57.29578f;
constexpr float kRadiansPerDegree = 0.017453292f;

// Local rotation M x R by an angle in degrees about an axis.
glm::mat4 rotateDegrees(const glm::mat4& m, float degrees, const glm::vec3& axis);

// Bullet <-> GLM: basis rows of the transform are the first three components of columns 0..2.
void toBullet(const glm::mat4& m, btTransform& out);
glm::mat4 fromBullet(const btTransform& t);

// The pose `t` of the way from `from` to `to` (0 gives `from`, 1 gives `to` exactly): positions
// and scales move in a straight line, the rotation turns the short way round at a steady rate.
// Both must be rotations, scales and translations, without shear or projection.
glm::mat4 blendPose(const glm::mat4& from, const glm::mat4& to, float t);

} // namespace vessa::scene
