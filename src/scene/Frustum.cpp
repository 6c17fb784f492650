#include "scene/Frustum.h"

namespace vessa::scene {
Frustum::Frustum() : planes{} {}
void Frustum::constructFrustum(glm::mat4, glm::mat4, float) {}
bool Frustum::checkCube(const glm::vec3&, float) const { return true; }
} // namespace vessa::scene
