// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/FrameDrawing.h"

#include "app/GameState.h"
#include "app/Switches.h"
#include "app/TickClock.h"
#include "render/FrameRenderer.h"
#include "render/SkyBox.h"
#include "scene/Camera.h"
#include "scene/Frustum.h"
#include "scene/Movable_Mesh.h"
#include "scene/Projection.h"
#include "scene/Transform.h"

#include <btBulletDynamicsCommon.h>

using vessa::render::FrameView;
using vessa::render::drawFrame;
using vessa::scene::Screen;
using vessa::scene::ScreenShown;
using vessa::scene::ViewState;

namespace vessa::app {

namespace {

// Frustum depth limit handed to the rebuild: it only moves the far plane behind the eye.
const float screenDepth = 149.9f;

// The pose of the ship's body, which may stand apart from the ship's own matrix.
std::optional<glm::mat4> shipBodyPose(const GameState& g) {
    const vessa::scene::Movable_Mesh* ship = g.ship.get();
    if (!ship || !ship->rigidBody || !ship->rigidBody->getMotionState()) {
        return std::nullopt;
    }
    btTransform pose;
    ship->rigidBody->getMotionState()->getWorldTransform(pose);
    return vessa::scene::fromBullet(pose);
}

} // namespace

void setViewForFrame(ViewState& view) {
    const float aspect = static_cast<float>(view.windowWidth) / static_cast<float>(view.windowHeight);
    const glm::mat4 projection = view.currentCamera->projection->getProjectionMatrix(aspect);
    view.viewProjectionMatrix = projection * view.viewMatrix;
    if (view.frustum) {
        view.frustum->constructFrustum(projection, view.viewMatrix, screenDepth);
    }
}

void drawGameFrame(int frameTimeMs) {
    GameState& g = gameState;
    const ScreenShown screen{g.screens.shown(), g.screens.pausing()};
    // Only a drawn scene looks through the camera; a minimised window has no aspect ratio.
    if (screen.screen == Screen::Playing && g.windowWidth > 0 && g.windowHeight > 0) {
        setViewForFrame(g);
    }
    static const std::string helpKeys = switchHelpText();
    const bool lastOfLife = g.ship && g.ship->lifeMayRunOutWithin(TickClock::kMostTicksAFrame);
    drawFrame(FrameView{g, screen, g, g, g, helpKeys, frameTimeMs, screen.pausing || lastOfLife, shipBodyPose(g)}, g);
}

void uploadSkiesAhead() {
    // One face a frame: the frame that first shows a later sky then neither waits for its
    // pictures nor allocates, and no frame before it waits long.
    for (vessa::SkyBox* sky : {gameState.skyBox10.get(), gameState.skyBox11.get()}) {
        if (sky && sky->uploadAheadOfDraw()) {
            return;
        }
    }
}

} // namespace vessa::app
