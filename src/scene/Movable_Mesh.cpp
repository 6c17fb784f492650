#include "scene/Movable_Mesh.h"

namespace vessa::scene {

Movable_Mesh::Movable_Mesh(const glm::mat4& modelMatrix, Shader* shader, platform::Input* input)
    : Mesh(modelMatrix, shader), input(input) {}

void Movable_Mesh::update(double) {}

void Movable_Mesh::resetToStart() {}

} // namespace vessa::scene
