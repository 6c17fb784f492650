// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/GameplayFixture.h"

#include "app/GameState.h"
#include "scene/Movable_Mesh.h"

#include <btBulletDynamicsCommon.h>
#include <glm/gtc/matrix_transform.hpp>

#include <memory>
#include <utility>
#include <vector>

using vessa::scene::Movable_Mesh;

namespace quendra::test {
namespace {

constexpr double kFrame = 1.0 / 60.0;
const glm::vec3 kStart{4.0f, 4.2f, -49.0f};

class MovableMeshTest : public GameplayTest {
protected:
    void setUpWorld() override {
        GameplayTest::setUpWorld();
        ship =
            std::make_unique<Movable_Mesh>(glm::translate(glm::mat4(1.0f), kStart), shader, *state.meshStores, &input);
        centre();
    }
    // A cursor resting at the window centre: no mouse steering.
    void centre() {
        input.cursorX = ship->windowWidth / 2;
        input.cursorY = ship->windowHeight / 2;
    }
    void frames(int count, double delta = kFrame) {
        for (int i = 0; i < count; ++i) {
            ship->update(delta);
            input.endTick();
        }
    }
    glm::vec3 position() const { return glm::vec3(ship->modelMatrix[3]); }
    glm::vec3 nose() const { return glm::vec3(ship->modelMatrix[2]); }

    std::unique_ptr<Movable_Mesh> ship;
};

TEST_F(MovableMeshTest, SpeedBuildsPerFrameAndDecaysByWholeSteps) {
    input.hold(GLFW_KEY_W);
    frames(9);
    const glm::vec3 before = position();
    frames(1);
    EXPECT_NEAR(ship->speed, 3.0f, 1e-5f);
    EXPECT_NEAR(glm::length(position() - before), 0.25f, 1e-5f) << "the tenth frame moves at the new speed";

    input.releaseAll();
    ship->speed = 0.25f;
    frames(1);
    EXPECT_NEAR(ship->speed, -0.05f, 1e-6f) << "one whole step below zero first";
    frames(1);
    EXPECT_EQ(ship->speed, 0.0f);
}

TEST_F(MovableMeshTest, SpeedDecayTable) {
    struct Case {
        float before, after;
    };
    for (const Case& c : {Case{0.2f, -0.1f}, Case{0.19f, 0.0f}, Case{-0.19f, 0.0f}, Case{-0.2f, 0.1f},
                          Case{-1.0f, -0.7f}, Case{5.0f, 4.7f}}) {
        ship->speed = c.before;
        frames(1);
        EXPECT_NEAR(ship->speed, c.after, 1e-6f) << "from " << c.before;
    }
}

TEST_F(MovableMeshTest, WAndSTogetherSpeedUpButSteerInReverse) {
    input.hold(GLFW_KEY_W);
    input.hold(GLFW_KEY_S);
    input.hold(GLFW_KEY_D);
    ship->movingForward = false;
    frames(1, 1.0);
    EXPECT_NEAR(ship->speed, 0.3f, 1e-6f);
    EXPECT_TRUE(ship->movingForward);
    // D with S held turns left: the nose swings towards world +X.
    EXPECT_GT(nose().x, 0.1f);
}

TEST_F(MovableMeshTest, DBeatsA) {
    input.hold(GLFW_KEY_A);
    input.hold(GLFW_KEY_D);
    frames(1, 1.0);
    EXPECT_NEAR(ship->bankRate, 0.3f, 1e-6f);
    // Facing +Z with +Y up, the right-hand side is -X.
    EXPECT_NEAR(nose().x, -std::sin(0.7f), 1e-4f);
}

TEST_F(MovableMeshTest, BankRateAndAngleStayWithinTheirLimits) {
    struct Case {
        std::vector<int> keys;
        float limit; // of |bankRate|
    };
    // The arrow keys alone hold 0.3: without A or D the rate first decays to 0 every frame.
    for (const Case& c :
         {Case{{GLFW_KEY_D}, 0.6f}, Case{{GLFW_KEY_A}, 0.6f}, Case{{GLFW_KEY_RIGHT}, 0.3f}, Case{{GLFW_KEY_LEFT}, 0.3f},
          Case{{GLFW_KEY_D, GLFW_KEY_RIGHT}, 0.6f}, Case{{GLFW_KEY_A, GLFW_KEY_LEFT}, 0.6f}}) {
        ship =
            std::make_unique<Movable_Mesh>(glm::translate(glm::mat4(1.0f), kStart), shader, *state.meshStores, &input);
        input.releaseAll();
        for (int key : c.keys) {
            input.hold(key);
        }
        float largestRate = 0.0f;
        for (int i = 0; i < 200; ++i) {
            frames(1, 0.1);
            largestRate = std::max(largestRate, std::abs(ship->bankRate));
            ASSERT_LT(std::abs(ship->bankAngle), 0.5f) << "key " << c.keys.front() << " frame " << i;
        }
        EXPECT_NEAR(largestRate, c.limit, 1e-5f) << "key " << c.keys.front();
        // At the window's edge the rate keeps its value but the ship no longer banks.
        EXPECT_GT(std::abs(ship->bankAngle), 0.4f);
    }
}

// Half a radian either way is the most the ship leans: a step that would reach it is not taken.
TEST_F(MovableMeshTest, BankStopsJustShortOfHalfARadianEitherWay) {
    struct Case {
        int key;
        float before, after;
    };
    // D or A builds a bank rate of 0.3 to 0.6: one frame of 1/60 s leans 0.01 further.
    for (const Case& c : {Case{GLFW_KEY_D, 0.485f, 0.495f}, Case{GLFW_KEY_D, 0.495f, 0.495f},
                          Case{GLFW_KEY_A, -0.485f, -0.495f}, Case{GLFW_KEY_A, -0.495f, -0.495f}}) {
        ship =
            std::make_unique<Movable_Mesh>(glm::translate(glm::mat4(1.0f), kStart), shader, *state.meshStores, &input);
        input.releaseAll();
        input.hold(c.key);
        ship->bankAngle = c.before;
        ship->bankRate = c.key == GLFW_KEY_D ? 0.3f : -0.3f;
        frames(1);
        EXPECT_NEAR(ship->bankAngle, c.after, 1e-6f) << "from " << c.before;
    }
}

TEST_F(MovableMeshTest, DownBeatsUpAndStopsMousePitch) {
    input.cursorY = 300 + 50; // within the quarter window: 0.5 rad of mouse pitch
    input.hold(GLFW_KEY_DOWN);
    input.hold(GLFW_KEY_UP);
    frames(1, 0.5);
    EXPECT_NEAR(ship->pitchRate, 0.3f, 1e-6f);
    EXPECT_NEAR(ship->pitchAngle, 0.15f, 1e-6f) << "the keys' rate, not the mouse";

    // DOWN alone leaves the mouse in charge of the pitch.
    input.release(GLFW_KEY_UP);
    input.cursorY = 350;
    frames(1, 0.5);
    EXPECT_NEAR(ship->pitchAngle, 0.15f + 0.5f, 1e-5f);
}

TEST_F(MovableMeshTest, MouseThresholdsPerAxis) {
    struct Case {
        int width, height;
        double x, y;
        float yaw, pitch; // expected angles taken from the mouse
    };
    for (const Case& c : {Case{800, 600, 600, 300, -2.0f, 0.0f}, Case{800, 600, 601, 300, 0.0f, 0.0f},
                          Case{800, 600, 400, 375, 0.0f, 0.75f}, Case{800, 600, 400, 376, 0.0f, 0.0f},
                          Case{801, 601, 200, 300, 2.0f, 0.0f}, Case{801, 601, 400, 225, 0.0f, -0.75f},
                          Case{801, 601, 199, 224, 0.0f, 0.0f}}) {
        ship =
            std::make_unique<Movable_Mesh>(glm::translate(glm::mat4(1.0f), kStart), shader, *state.meshStores, &input);
        ship->windowWidth = c.width;
        ship->windowHeight = c.height;
        input.cursorX = c.x;
        input.cursorY = c.y;
        input.cursorSets.clear();
        frames(1);
        ASSERT_EQ(input.cursorSets.size(), 1u);
        EXPECT_EQ(input.cursorSets[0], std::make_pair(double(c.width / 2), double(c.height / 2)));
        EXPECT_NEAR(ship->pitchAngle, c.pitch, 1e-5f) << c.x << "," << c.y;
        // Yaw turns the nose about Y: positive yaw swings it towards +X.
        EXPECT_NEAR(std::atan2(nose().x, nose().z), c.yaw, 1e-4f) << c.x << "," << c.y;
    }
}

TEST_F(MovableMeshTest, LifeIsSpentOnlyWhileMoving) {
    input.hold(GLFW_KEY_A);
    input.hold(GLFW_KEY_DOWN);
    frames(5);
    EXPECT_EQ(ship->life, 100.0f) << "turning on the spot is free";
    input.releaseAll();
    input.hold(GLFW_KEY_S);
    frames(1);
    EXPECT_NEAR(ship->life, 99.9f, 1e-5f);
    input.releaseAll();
    ship->speed = -0.25f; // decays to +0.05 before it moves the ship
    frames(1);
    EXPECT_NEAR(ship->life, 99.8f, 1e-5f) << "any speed costs the same";
}

// The renderer keeps a scene's picture for the game-over screen only while the ship's life may run
// out before the next frame: flown for that many ticks, a ship it calls safe must live on.
TEST_F(MovableMeshTest, ALifeCalledSafeForSomeTicksOutlivesThem) {
    constexpr int ticks = 16;
    const struct {
        float life;
        bool mayRunOut;
    } cases[] = {{1.7f, false}, {1.65f, false}, {1.55f, true}, {1.5f, true}, {0.1f, true}};
    for (const auto& [life, expected] : cases) {
        ship->life = life;
        const bool mayRunOut = ship->lifeMayRunOutWithin(ticks);
        EXPECT_EQ(mayRunOut, expected) << life;
        ship->speed = 2.0f;
        input.hold(GLFW_KEY_W);
        frames(ticks);
        input.releaseAll();
        if (!mayRunOut) {
            EXPECT_GT(ship->life, 0.0f) << life;
        }
    }
}

TEST_F(MovableMeshTest, PoseReachesTheBodyExceptOnReset) {
    btBoxShape shape(btVector3(1, 1, 1));
    btTransform origin;
    origin.setIdentity();
    btDefaultMotionState motion(origin);
    btRigidBody body(btRigidBody::btRigidBodyConstructionInfo(0.0f, &motion, &shape));
    ship->rigidBody = &body;

    input.hold(GLFW_KEY_W);
    input.hold(GLFW_KEY_D);
    frames(3);
    btTransform pushed;
    motion.getWorldTransform(pushed);
    btScalar m[16];
    pushed.getOpenGLMatrix(m);
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR(m[i], (&ship->modelMatrix[0][0])[i], 1e-5f) << i;
    }

    input.releaseAll();
    input.hold(GLFW_KEY_R);
    frames(3);
    btTransform afterReset;
    motion.getWorldTransform(afterReset);
    EXPECT_EQ(afterReset.getOrigin(), pushed.getOrigin()) << "R does not touch the body";
    ship->rigidBody = nullptr;
}

TEST_F(MovableMeshTest, ResetRestoresTheStartButKeepsTheDirection) {
    input.hold(GLFW_KEY_S);
    input.hold(GLFW_KEY_A);
    input.hold(GLFW_KEY_UP);
    frames(20);
    ASSERT_FALSE(ship->movingForward);
    input.hold(GLFW_KEY_R);
    for (int i = 0; i < 3; ++i) {
        frames(1);
        EXPECT_EQ(ship->modelMatrix, glm::translate(glm::mat4(1.0f), kStart));
        EXPECT_EQ(ship->life, 100.0f);
        EXPECT_EQ(ship->speed, 0.0f);
        EXPECT_EQ(ship->bankRate, 0.0f);
        EXPECT_EQ(ship->pitchRate, 0.0f);
        EXPECT_EQ(ship->bankAngle, 0.0f);
        EXPECT_EQ(ship->pitchAngle, 0.0f);
        EXPECT_EQ(ship->yawRate, 1.0f);
    }
    EXPECT_FALSE(ship->movingForward);

    input.release(GLFW_KEY_R);
    frames(10);
    ASSERT_NE(position(), kStart);
    input.tap(GLFW_KEY_R);
    frames(1);
    EXPECT_EQ(position(), kStart) << "R tapped between two frames";
}

// The pad's sticks and triggers at full travel fly exactly as the keys do (the pitch aside,
// which follows the stick at a steady rate); part of the travel gives part of each step.
TEST_F(MovableMeshTest, PadAtFullTravelFliesAsItsKeysDo) {
    struct Case {
        std::vector<int> keys;
        std::vector<std::pair<int, float>> axes;
        int button;
    };
    const int rt = GLFW_GAMEPAD_AXIS_RIGHT_TRIGGER;
    const int lt = GLFW_GAMEPAD_AXIS_LEFT_TRIGGER;
    const int lx = GLFW_GAMEPAD_AXIS_LEFT_X;
    const int rx = GLFW_GAMEPAD_AXIS_RIGHT_X;
    const int none = -1;
    for (const Case& c : {Case{{GLFW_KEY_W}, {{rt, 1.0f}}, none}, Case{{GLFW_KEY_S}, {{lt, 1.0f}}, none},
                          Case{{GLFW_KEY_W, GLFW_KEY_D}, {{rt, 1.0f}, {lx, 1.0f}}, none},
                          Case{{GLFW_KEY_S, GLFW_KEY_A}, {{lt, 1.0f}, {lx, -1.0f}}, none},
                          Case{{GLFW_KEY_W, GLFW_KEY_S, GLFW_KEY_D}, {{rt, 1.0f}, {lt, 1.0f}, {lx, 1.0f}}, none},
                          Case{{GLFW_KEY_W, GLFW_KEY_RIGHT}, {{rt, 1.0f}, {rx, 1.0f}}, none},
                          Case{{GLFW_KEY_W, GLFW_KEY_LEFT}, {{rt, 1.0f}, {rx, -1.0f}}, none},
                          Case{{GLFW_KEY_R}, {}, GLFW_GAMEPAD_BUTTON_B}}) {
        ScriptedInput padInput;
        Movable_Mesh padShip(glm::translate(glm::mat4(1.0f), kStart), shader, *state.meshStores, &padInput);
        ship =
            std::make_unique<Movable_Mesh>(glm::translate(glm::mat4(1.0f), kStart), shader, *state.meshStores, &input);
        padInput.plugPad();
        padInput.cursorX = input.cursorX = ship->windowWidth / 2;
        padInput.cursorY = input.cursorY = ship->windowHeight / 2;
        // Both fly off the same way first, so that the reset has something to undo.
        input.releaseAll();
        input.hold(GLFW_KEY_W);
        padInput.hold(GLFW_KEY_W);
        frames(4);
        for (int i = 0; i < 4; ++i) {
            padShip.update(kFrame);
        }
        input.releaseAll();
        padInput.releaseAll();
        for (int key : c.keys) {
            input.hold(key);
        }
        for (const auto& [axis, value] : c.axes) {
            padInput.pad.axes[axis] = value;
        }
        if (c.button != none) {
            padInput.holdPadButton(c.button);
        }
        for (int i = 0; i < 12; ++i) {
            ship->update(kFrame);
            padShip.update(kFrame);
        }
        const int key = c.keys.front();
        for (int e = 0; e < 16; ++e) {
            EXPECT_NEAR((&padShip.modelMatrix[0][0])[e], (&ship->modelMatrix[0][0])[e], 1e-5f) << "key " << key;
        }
        EXPECT_EQ(padShip.speed, ship->speed) << "key " << key;
        EXPECT_EQ(padShip.bankRate, ship->bankRate) << "key " << key;
        EXPECT_EQ(padShip.life, ship->life) << "key " << key;
        EXPECT_EQ(padShip.movingForward, ship->movingForward) << "key " << key;
    }
}

TEST_F(MovableMeshTest, PartOfThePadsTravelGivesPartOfAStepAndItsDeadZonesNothing) {
    input.plugPad();
    input.pad.axes[GLFW_GAMEPAD_AXIS_RIGHT_TRIGGER] = -0.78f; // inside the trigger's dead zone
    input.pad.axes[GLFW_GAMEPAD_AXIS_LEFT_X] = 0.2f;          // inside the stick's
    input.pad.axes[GLFW_GAMEPAD_AXIS_LEFT_Y] = -0.2f;
    input.pad.axes[GLFW_GAMEPAD_AXIS_RIGHT_X] = -0.2f;
    frames(10);
    EXPECT_EQ(ship->modelMatrix, glm::translate(glm::mat4(1.0f), kStart)) << "a resting pad does not creep";
    EXPECT_EQ(ship->life, 100.0f);

    // Trigger at 0.625 of its travel past the dead zone, stick half way past it.
    input.pad.axes[GLFW_GAMEPAD_AXIS_RIGHT_TRIGGER] = 2.0f * (0.12f + 0.88f * 0.625f) - 1.0f;
    input.pad.axes[GLFW_GAMEPAD_AXIS_LEFT_X] = 0.625f;
    frames(1, 1.0);
    EXPECT_NEAR(ship->speed, 0.3f * 0.625f, 1e-6f);
    EXPECT_NEAR(ship->bankRate, 0.3f * 0.5f, 1e-6f);
    EXPECT_NEAR(std::atan2(nose().x, nose().z), -0.7f * 0.5f, 1e-4f) << "half the yaw rate, to the right";
    EXPECT_NEAR(ship->life, 99.9f, 1e-5f) << "a moving frame costs the same at any speed";
}

TEST_F(MovableMeshTest, StickPitchesAtASteadyRateThatStopsWithTheStick) {
    input.plugPad();
    input.pad.axes[GLFW_GAMEPAD_AXIS_LEFT_Y] = -1.0f; // pushed up
    frames(30);
    EXPECT_NEAR(ship->pitchAngle, -0.5f, 1e-5f) << "one radian a second, raising the nose";
    EXPECT_GT(nose().y, 0.4f);
    EXPECT_EQ(ship->pitchRate, 0.0f) << "the arrow keys' pitch rate is left alone";
    input.pad.axes[GLFW_GAMEPAD_AXIS_LEFT_Y] = 0.625f; // half way down
    frames(30);
    EXPECT_NEAR(ship->pitchAngle, -0.25f, 1e-5f);
    input.pad.axes[GLFW_GAMEPAD_AXIS_LEFT_Y] = 0.0f;
    frames(5);
    EXPECT_NEAR(ship->pitchAngle, -0.25f, 1e-5f);
}

} // namespace
} // namespace quendra::test
