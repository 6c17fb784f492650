// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/GameState.h"

#include "assets/Shader.h"
#include "assets/Texture.h"
#include "physics/PhysicsWorld.h"
#include "render/FrameScratch.h"
#include "render/MeshLighting.h"
#include "render/ScenePicture.h"
#include "render/SkyBox.h"
#include "render/TextRenderer.h"
#include "scene/Camera.h"
#include "scene/Light.h"
#include "scene/Linked_Mesh.h"
#include "scene/Mesh.h"
#include "scene/Movable_Mesh.h"
#include "scene/Projection.h"

namespace vessa::app {

// The special members are defined here, where the types behind the std::unique_ptr members are
// complete: the header only forward-declares PhysicsWorld, and deleting through a std::unique_ptr
// needs the full type. The second constructor hands ownership of the queues to RenderResources.
GameState::GameState() = default;
GameState::GameState(std::unique_ptr<assets::DataQueues> queues) : RenderResources(std::move(queues)) {}
GameState::~GameState() = default;
GameState::GameState(GameState&&) noexcept = default;
GameState& GameState::operator=(GameState&&) noexcept = default;

} // namespace vessa::app
