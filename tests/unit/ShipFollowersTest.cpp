// SPDX-License-Identifier: GPL-3.0-or-later
// What rides with the ship: the two cameras in ship mode and the two spotlights.
#include "support/GameplayFixture.h"

#include "app/GameState.h"
#include "assets/Shader.h"
#include "scene/Camera.h"
#include "scene/GameCameras.h"
#include "scene/Light.h"
#include "scene/Movable_Mesh.h"
#include "scene/PerspectiveProjection.h"
#include "scene/Transform.h"

#include <btBulletDynamicsCommon.h>
#include <glm/gtc/matrix_transform.hpp>

#include <memory>
#include <string>
#include <vector>

using namespace vessa::app;

using vessa::scene::Camera;
using vessa::scene::Light;
using vessa::scene::Movable_Mesh;
using namespace vessa::scene::gameCameras;

namespace quendra::test {
namespace {

const glm::vec3 kStart{4.0f, 4.2f, -49.0f};

// A ship turned 90 degrees left about +Y carries a ship-local offset (x, y, z) to world (z, y, -x).
glm::vec3 turnedLeft(const glm::vec3& local) {
    return {local.z, local.y, -local.x};
}

void expectNear(const glm::vec3& actual, const glm::vec3& expected, const char* what) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(actual[i], expected[i], 1e-4f) << what << " axis " << i;
    }
}

class ShipFollowersTest : public GameplayTest {
protected:
    void setUpWorld() override {
        GameplayTest::setUpWorld();
        btTransform origin;
        origin.setIdentity();
        motion = std::make_unique<btDefaultMotionState>(origin);
        body = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(0.0f, motion.get(), &shape));
        state.ship =
            std::make_unique<Movable_Mesh>(glm::translate(glm::mat4(1.0f), kStart), shader, *state.meshStores, &input);
        ship = state.ship.get();
        ship->rigidBody = body.get();
    }
    void tearDownWorld() override {
        state.ship.reset();
        ship = nullptr;
        GameplayTest::tearDownWorld();
    }
    // Poses the ship's body only, as the ship's update does.
    void poseBody(const glm::mat4& pose) {
        btTransform t;
        vessa::scene::toBullet(pose, t);
        motion->setWorldTransform(t);
    }
    glm::mat4 turned90() const {
        return vessa::scene::rotateDegrees(glm::translate(glm::mat4(1.0f), kStart), 90.0f, glm::vec3(0, 1, 0));
    }

    btBoxShape shape{btVector3(1, 1, 1)};
    std::unique_ptr<btDefaultMotionState> motion;
    std::unique_ptr<btRigidBody> body;
    Movable_Mesh* ship = nullptr; // the game state's
    vessa::scene::PerspectiveProjection projection{kFieldOfView, kNearPlane, kFarPlane};
};

TEST_F(ShipFollowersTest, CamerasFollowTheBodyPoseAfterATurn) {
    Camera chase(glm::mat4(1.0f), &projection, &input, kChaseEyeOffset, kChaseTargetOffset);
    Camera cockpit(glm::mat4(1.0f), &projection, &input, kCockpitEyeOffset, kCockpitTargetOffset);
    // Only the body is turned: the cameras must read the pose from there.
    poseBody(turned90());
    chase.followShip(*ship);
    cockpit.followShip(*ship);

    // Where the player sees from: 8 behind and 4 above the ship, looking at its centre; and in
    // the cockpit, looking ahead and a little up.
    expectNear(chase.position, kStart + turnedLeft({0.0f, 4.0f, -8.0f}), "chase eye");
    expectNear(chase.target, kStart, "chase target");
    expectNear(chase.up, glm::vec3(0, 1, 0), "chase up");
    expectNear(cockpit.position, kStart + turnedLeft({0.0f, 0.5f, 1.88f}), "cockpit eye");
    expectNear(cockpit.target, kStart + turnedLeft({0.0f, 1.55f, 10.0f}), "cockpit target");
    const glm::mat4 expectedView = glm::lookAt(chase.position, chase.target, chase.up);
    EXPECT_EQ(chase.modelMatrix, expectedView);

    // A banked ship banks the camera's up vector with it.
    poseBody(vessa::scene::rotateDegrees(turned90(), 30.0f, glm::vec3(0, 0, 1)));
    chase.followShip(*ship);
    expectNear(chase.up, glm::vec3(0, std::cos(glm::radians(30.0f)), std::sin(glm::radians(30.0f))), "banked up");
}

TEST_F(ShipFollowersTest, SpotlightsRideOnTheShip) {
    Light light(state.ship.get());
    expectNear(light.lamps.positions[0], {6.33f, 4.05f, -48.5f}, "lamp 0 at start");
    expectNear(light.lamps.positions[1], {1.64f, 4.05f, -48.5f}, "lamp 1 at start");
    expectNear(light.lamps.directions[0], {0, 0, -1}, "beam 0 at start");
    expectNear(light.lamps.directions[1], {0, 0, -1}, "beam 1 at start");

    ship->modelMatrix = turned90();
    light.update(0.0);
    // Ship-local x becomes world -z after the turn, local z becomes world +x.
    expectNear(light.lamps.positions[0], kStart + glm::vec3(0.5f, -0.15f, -2.33f), "lamp 0 turned");
    expectNear(light.lamps.positions[1], kStart + glm::vec3(0.5f, -0.15f, 2.36f), "lamp 1 turned");
    expectNear(light.lamps.directions[0], {-1, 0, 0}, "beam 0 turned");
    expectNear(light.lamps.directions[1], {-1, 0, 0}, "beam 1 turned");
}

} // namespace
} // namespace quendra::test
