#include "scene/Linked_Mesh.h"

#include "app/GameState.h"

namespace vessa::scene {

Linked_Mesh::Linked_Mesh(const glm::mat4& modelMatrix, Scene_Object* parent, float x, float y, float z,
                         platform::Input* input)
    : Movable_Mesh(modelMatrix, gameState.meshShader, input), parent(parent), offset(x, y, z) {}

void Linked_Mesh::update(double) {}

} // namespace vessa::scene
