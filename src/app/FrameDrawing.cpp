// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/FrameDrawing.h"

#include "app/GameState.h"
#include "app/Switches.h"
#include "app/TickClock.h"
#include "app/TickPoses.h"
#include "render/FrameRenderer.h"
#include "render/SkyBox.h"
#include "scene/Camera.h"
#include "scene/FrameSnapshot.h"
#include "scene/Light.h"
#include "scene/Linked_Mesh.h"
#include "scene/Movable_Mesh.h"
#include "scene/Projection.h"

#include <string>

using vessa::render::drawFrame;
using vessa::scene::DrawnMesh;
using vessa::scene::FrameSnapshot;
using vessa::scene::HudFigures;
using vessa::scene::Screen;
using vessa::scene::ScreenShown;
using vessa::scene::SnapshotView;
using vessa::scene::WorldObjects;

namespace vessa::app {

namespace {

using vessa::scene::Mesh;

// Frustum depth limit handed to the rebuild: it only moves the far plane behind the eye.
const float screenDepth = 149.9f;

DrawnMesh drawnAt(const Mesh* mesh, const glm::mat4& pose) {
    return mesh ? DrawnMesh{mesh, pose} : DrawnMesh{};
}

DrawnMesh drawnWhereItStands(const Mesh* mesh) {
    return mesh ? DrawnMesh{mesh, mesh->modelMatrix} : DrawnMesh{};
}

// The view of a drawn scene: the current camera's projection for the window, from the drawn eye.
void lookThroughCamera(const GameState& g, const MovingPoses& poses, SnapshotView& view) {
    const float aspect = static_cast<float>(view.windowWidth) / static_cast<float>(view.windowHeight);
    const glm::mat4 projection = g.currentCamera->projection->getProjectionMatrix(aspect);
    view.eye = poses.eye;
    view.viewProjection = projection * poses.view;
    view.frustum.constructFrustum(projection, poses.view, screenDepth);
}

void placeObjects(const GameState& g, const MovingPoses& poses, FrameSnapshot& frame) {
    using Moving = MovingPoses::Moving;
    frame.station = drawnWhereItStands(g.station.get());
    frame.stationPropeller = drawnAt(g.stationPropeller.get(), poses.meshes[Moving::StationPropeller]);
    frame.stationDish = drawnAt(g.stationDish.get(), poses.meshes[Moving::StationDish]);
    frame.ship = drawnAt(g.ship.get(), poses.meshes[Moving::Ship]);
    frame.shipBodyPose = poses.shipBody.value_or(frame.ship.pose);
    frame.arrow = drawnAt(g.arrow.get(), poses.meshes[Moving::Arrow]);
    frame.shipSpotlight = drawnAt(g.shipSpotlightMesh.get(), poses.meshes[Moving::ShipSpotlight]);
    frame.shipWindow = drawnAt(g.shipWindow.get(), poses.meshes[Moving::ShipWindow]);
    // The lamps ride on the ship as it is drawn.
    frame.lit = g.light != nullptr;
    if (g.light) {
        frame.lamps = g.ship && g.light->ship ? vessa::scene::Light::lampsOn(frame.ship.pose) : g.light->lamps;
    }
}

// Kept from frame to frame: a field no larger than the largest so far takes no allocation.
void placeWaste(const WorldObjects& w, FrameSnapshot& frame) {
    frame.wasteModels.clear();
    for (const std::unique_ptr<Mesh>& model : w.wasteTemplates) {
        frame.wasteModels.push_back(model.get());
    }
    frame.waste.clear();
    for (const auto& [piece, model] : w.spawnedWaste) {
        frame.waste.push_back({model, piece->modelMatrix});
    }
}

} // namespace

void takeFrameSnapshot(const GameState& g, const MovingPoses& poses, int frameTimeMs, FrameSnapshot& frame) {
    frame.screen = ScreenShown{g.screens.shown(), g.screens.pausing()};
    frame.switches = g;
    frame.view.windowWidth = g.windowWidth;
    frame.view.windowHeight = g.windowHeight;
    // Only a drawn scene looks through the camera; a minimised window has no aspect ratio.
    if (frame.screen.screen == Screen::Playing && g.windowWidth > 0 && g.windowHeight > 0 && g.currentCamera) {
        lookThroughCamera(g, poses, frame.view);
    }
    const bool lastOfLife = g.ship && g.ship->lifeMayRunOutWithin(TickClock::kMostTicksAFrame);
    frame.keepPicture = frame.screen.pausing || lastOfLife;
    placeObjects(g, poses, frame);
    placeWaste(g, frame);
    frame.skyBoxTimer = g.skyBoxTimer;
    frame.hud = HudFigures{g.ship ? g.ship->life : 0.0f, g.collectedCount, g.distanceFromBasis, frameTimeMs};
    static const std::string helpKeys = switchHelpText();
    frame.helpKeys = &helpKeys;
}

void drawSnapshot(const FrameSnapshot& frame, render::RenderResources& resources) {
    drawFrame(frame, resources);
}

void drawGameFrame(GameState& state, int frameTimeMs) {
    FrameSnapshot frame;
    takeFrameSnapshot(state, TickPoses::now(state), frameTimeMs, frame);
    drawSnapshot(frame, state);
}

void uploadSkiesAhead(render::RenderResources& resources) {
    // One face a frame: the frame that first shows a later sky then neither waits for its
    // pictures nor allocates, and no frame before it waits long.
    for (vessa::SkyBox* sky : {resources.skyBox10.get(), resources.skyBox11.get()}) {
        if (sky && sky->uploadAheadOfDraw()) {
            return;
        }
    }
}

} // namespace vessa::app
