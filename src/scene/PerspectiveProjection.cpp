#include "scene/PerspectiveProjection.h"

namespace vessa::scene {

PerspectiveProjection::PerspectiveProjection(float fieldOfView, float nearPlane, float farPlane)
    : fieldOfView(fieldOfView), nearPlane(nearPlane), farPlane(farPlane) {}

glm::mat4 PerspectiveProjection::getProjectionMatrix(float) {
    return glm::mat4(1.0f);
}

} // namespace vessa::scene
