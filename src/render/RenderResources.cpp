// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/RenderResources.h"

#include "assets/Shader.h"
#include "assets/Texture.h"
#include "render/FrameScratch.h"
#include "render/MeshLighting.h"
#include "render/ScenePicture.h"
#include "render/SkyBox.h"
#include "render/TextRenderer.h"

namespace vessa::render {

// Makes the read-ahead queues first and then the mesh stores over them, whichever constructor is
// called.
RenderResources::RenderResources() : RenderResources(std::make_unique<assets::DataQueues>()) {}

// The stores take the member, as `queues` is empty once moved from; dataQueues is declared first,
// so it is ready.
RenderResources::RenderResources(std::unique_ptr<assets::DataQueues> queues)
    : dataQueues(std::move(queues)), meshStores(std::make_unique<vessa::scene::MeshStores>(*dataQueues)) {}

} // namespace vessa::render
