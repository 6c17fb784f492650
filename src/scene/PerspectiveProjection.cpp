// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene/PerspectiveProjection.h"

#include <cmath>

namespace vessa::scene {

// Builds an OpenGL projection from the stored angle and planes afresh on each call, so a changed
// field counts from the next one.
PerspectiveProjection::PerspectiveProjection(float fieldOfView, float nearPlane, float farPlane)
    : fieldOfView(fieldOfView), nearPlane(nearPlane), farPlane(farPlane) {}

// glm::perspective with the field of view in degrees, written out ([column][row]).
glm::mat4 PerspectiveProjection::getProjectionMatrix(float aspectRatio) {
    // Tangent of half the vertical angle: 90 degrees gives h = 1.
    const float h = static_cast<float>(std::tan(static_cast<double>(fieldOfView) * 0.017453292 * 0.5));
    glm::mat4 m(0.0f);
    m[0][0] = 1.0f / (h * aspectRatio);
    m[1][1] = 1.0f / h;
    m[2][2] = -(farPlane + nearPlane) / (farPlane - nearPlane);
    // Makes clip w equal -z, the depth ahead of the eye.
    m[2][3] = -1.0f;
    m[3][2] = -(2.0f * farPlane * nearPlane) / (farPlane - nearPlane);
    return m;
}

} // namespace vessa::scene
