// SPDX-License-Identifier: GPL-3.0-or-later
// The frame's snapshot: what one frame draws, described from the game without changing any of it.
#include "support/Screens.h"

#include "app/FrameDrawing.h"
#include "app/GameState.h"
#include "app/TickPoses.h"
#include "scene/Camera.h"
#include "scene/FrameSnapshot.h"
#include "scene/Light.h"
#include "scene/Linked_Mesh.h"
#include "scene/Movable_Mesh.h"
#include "scene/PerspectiveProjection.h"
#include "scene/Transform.h"

#include <btBulletDynamicsCommon.h>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <memory>

using namespace vessa::app;
using namespace vessa::scene;

namespace quendra::test {
namespace {

// The ship `x` units along its flight, turned a little more each unit.
glm::mat4 shipAt(float x) {
    return vessa::scene::rotateDegrees(glm::translate(glm::mat4(1.0f), glm::vec3(x, 4.2f, -49.0f)), 10.0f * x,
                                       glm::vec3(0.0f, 1.0f, 0.0f));
}

glm::vec3 lampPosition(const vessa::scene::ShipLamps& lamps, int i) {
    return lamps.positions[i];
}

// A game at 800x600 with the ship and its body, its arrow, the light on the ship and the chase
// camera, and two ticks' poses a frame falls between.
class FrameSnapshotTest : public ::testing::Test {
protected:
    FrameSnapshotTest() {
        g.windowWidth = 800;
        g.windowHeight = 600;
        g.ship = std::make_unique<Movable_Mesh>(shipAt(0.0f), nullptr, *g.meshStores, nullptr);
        btTransform origin;
        origin.setIdentity();
        motion = std::make_unique<btDefaultMotionState>(origin);
        body = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(0.0f, motion.get(), nullptr));
        g.ship->rigidBody = body.get();
        g.arrow = std::make_unique<Linked_Mesh>(shipAt(0.0f), g.ship.get(), 0.0f, 2.0f, 0.0f, nullptr, *g.meshStores,
                                                nullptr);
        g.light = std::make_unique<Light>(g.ship.get());
        g.cameraProjection = std::make_unique<vessa::scene::PerspectiveProjection>(60.0f, 0.1f, 500.0f);
        g.chaseCamera = std::make_unique<Camera>(glm::mat4(1.0f), g.cameraProjection.get(), nullptr, glm::vec3(0.0f),
                                                 glm::vec3(0.0f));
        g.currentCamera = g.chaseCamera.get();
    }

    // What a tick leaves: the ship (its body a little above it) and what follows it, the eye
    // behind it and the view from there.
    void tickTo(float x) {
        g.ship->modelMatrix = shipAt(x);
        btTransform pose;
        vessa::scene::toBullet(glm::translate(shipAt(x), glm::vec3(0.0f, 1.0f, 0.0f)), pose);
        motion->setWorldTransform(pose);
        g.arrow->update(0.0);
        g.light->update(0.0);
        g.currentCamera->position = glm::vec3(x, 9.0f, -39.0f);
        g.viewMatrix = glm::lookAt(g.currentCamera->position, glm::vec3(x, 4.2f, -49.0f), glm::vec3(0, 1, 0));
    }

    glm::mat4 bodyPose() const {
        btTransform pose;
        motion->getWorldTransform(pose);
        return vessa::scene::fromBullet(pose);
    }

    GameState g;
    std::unique_ptr<btDefaultMotionState> motion;
    std::unique_ptr<btRigidBody> body;
};

TEST_F(FrameSnapshotTest, AFrameBetweenTwoTicksShowsTheirPosesBlendedAndLeavesTheGameWhereTheTickLeftIt) {
    TickPoses poses;
    tickTo(0.0f);
    const MovingPoses before = TickPoses::now(g);
    poses.rememberPrevious(g);
    tickTo(1.0f);
    const MovingPoses after = TickPoses::now(g);
    constexpr float kBlend = 0.25f;

    FrameSnapshot frame;
    takeFrameSnapshot(g, poses.drawnAt(g, kBlend), 16, frame);

    using vessa::scene::blendPose;
    EXPECT_EQ(frame.ship.model, g.ship.get());
    EXPECT_EQ(frame.ship.pose, blendPose(shipAt(0.0f), shipAt(1.0f), kBlend));
    EXPECT_EQ(frame.shipBodyPose, blendPose(*before.shipBody, *after.shipBody, kBlend)) << "the body blends apart";
    EXPECT_EQ(frame.arrow.pose, blendPose(before.meshes[MovingPoses::Arrow], after.meshes[MovingPoses::Arrow], kBlend));
    ASSERT_TRUE(frame.lit);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(lampPosition(frame.lamps, i), lampPosition(Light::lampsOn(frame.ship.pose), i)) << "lamp " << i;
    }
    EXPECT_EQ(frame.view.eye, glm::mix(before.eye, after.eye, kBlend));
    const glm::mat4 view = glm::inverse(blendPose(glm::inverse(before.view), glm::inverse(after.view), kBlend));
    EXPECT_EQ(frame.view.viewProjection, g.cameraProjection->getProjectionMatrix(800.0f / 600.0f) * view);

    // The game stays where the last tick left it.
    EXPECT_EQ(g.ship->modelMatrix, shipAt(1.0f));
    EXPECT_EQ(bodyPose(), *after.shipBody);
    EXPECT_EQ(g.arrow->modelMatrix, after.meshes[MovingPoses::Arrow]);
    EXPECT_EQ(lampPosition(g.light->lamps, 0), lampPosition(Light::lampsOn(shipAt(1.0f)), 0));
    EXPECT_EQ(g.currentCamera->position, after.eye);
    EXPECT_EQ(g.viewMatrix, after.view);
}

TEST_F(FrameSnapshotTest, EveryPieceIsDrawnWithItsTemplatesModelAndTheFiguresAreTheGames) {
    for (int i = 0; i < 2; ++i) {
        g.wasteTemplates.push_back(std::make_unique<Mesh>(glm::mat4(1.0f), nullptr, *g.meshStores));
    }
    for (int i = 0; i < 3; ++i) {
        auto piece =
            std::make_unique<Mesh>(glm::translate(glm::mat4(1.0f), glm::vec3(i, 0.0f, -20.0f)), nullptr, *g.meshStores);
        Mesh* model = g.wasteTemplates[static_cast<std::size_t>(i % 2)].get();
        g.spawnedWaste.emplace(std::move(piece), model);
    }
    g.ship->life = 87.0f;
    g.collectedCount = 3;
    g.distanceFromBasis = 42;
    g.skyBoxTimer = 61.5f;

    FrameSnapshot frame;
    takeFrameSnapshot(g, TickPoses::now(g), 33, frame);

    ASSERT_EQ(frame.wasteModels.size(), 2u);
    EXPECT_EQ(frame.wasteModels[0], g.wasteTemplates[0].get()) << "the templates' order";
    EXPECT_EQ(frame.wasteModels[1], g.wasteTemplates[1].get());
    ASSERT_EQ(frame.waste.size(), 3u);
    auto piece = g.spawnedWaste.begin();
    for (const DrawnMesh& drawn : frame.waste) {
        EXPECT_EQ(drawn.model, piece->second);
        EXPECT_EQ(drawn.pose, piece->first->modelMatrix);
        ++piece;
    }
    EXPECT_EQ(frame.hud.life, 87.0f);
    EXPECT_EQ(frame.hud.collectedCount, 3);
    EXPECT_EQ(frame.hud.distanceFromBasis, 42);
    EXPECT_EQ(frame.hud.frameTimeMs, 33);
    EXPECT_EQ(frame.skyBoxTimer, 61.5f);
    ASSERT_NE(frame.helpKeys, nullptr);
    EXPECT_FALSE(frame.helpKeys->empty());

    // The next frame's smaller field fits in the room the last one took.
    const DrawnMesh* room = frame.waste.data();
    g.spawnedWaste.erase(g.spawnedWaste.begin());
    takeFrameSnapshot(g, TickPoses::now(g), 33, frame);
    EXPECT_EQ(frame.waste.size(), 2u);
    EXPECT_EQ(frame.waste.data(), room);
}

// A paused scene and the last of the ship's life keep their picture for the screen that may
// cover them; a full-window screen looks through no camera, and a game without one has none.
TEST_F(FrameSnapshotTest, TheScreenAndWhetherItsPictureIsKept) {
    FrameSnapshot frame;
    takeFrameSnapshot(g, TickPoses::now(g), 16, frame);
    EXPECT_EQ(frame.screen.screen, Screen::Playing);
    EXPECT_FALSE(frame.keepPicture);

    g.screens.change(ScreenEvent::HelpPressed);
    takeFrameSnapshot(g, TickPoses::now(g), 16, frame);
    EXPECT_TRUE(frame.screen.pausing);
    EXPECT_TRUE(frame.keepPicture) << "the paused scene";

    g.screens.change(ScreenEvent::SceneDrawn);
    g.currentCamera = nullptr;
    takeFrameSnapshot(g, TickPoses::now(g), 16, frame);
    EXPECT_EQ(frame.screen.screen, Screen::Help);

    closeScreen(g.screens, Screen::Help);
    g.currentCamera = g.chaseCamera.get();
    g.ship->life = 0.05f;
    takeFrameSnapshot(g, TickPoses::now(g), 16, frame);
    EXPECT_EQ(frame.screen.screen, Screen::Playing);
    EXPECT_TRUE(frame.keepPicture) << "the last of the ship's life";
}

} // namespace
} // namespace quendra::test
