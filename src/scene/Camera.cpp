#include "scene/Camera.h"

#include "scene/Movable_Mesh.h"

namespace vessa::scene {

Camera::Camera(const glm::mat4& modelMatrix, Projection* projection, platform::Input* input,
               const glm::vec3& position, const glm::vec3& targetOffset)
    : Scene_Object(modelMatrix), position(position), eyeOffset(position), targetOffset(targetOffset),
      projection(projection), input(input) {}

void Camera::update(double) {}

void Camera::followShip(const Movable_Mesh&) {}

} // namespace vessa::scene
