// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene/Movable_Mesh.h"

#include "platform/GamepadLayout.h"
#include "platform/Input.h"
#include "scene/CenteredCursor.h"
#include "scene/Transform.h"

#include <btBulletDynamicsCommon.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

using vessa::assets::Shader;

namespace vessa::scene {

namespace {
// Where the ship starts and where R puts it back.
const glm::vec3 kStartPosition{4.0f, 4.2f, -49.0f};
// A cursor jump larger than this share of the centre-to-edge distance is ignored, per axis.
constexpr double kMouseYawWindow = 0.5;
constexpr double kMousePitchWindow = 0.25;
// Speed and pitch rate snap to 0 inside this band once their key is released.
constexpr float kSpeedSnap = 0.2f;
// The bank rate snaps to 0 inside this band once A and D are released.
constexpr float kBankSnap = 0.3f;
// The bank rate A and D may build up (exclusive), and the arrow keys.
constexpr float kKeyBankLimit = 0.7f;
constexpr float kArrowBankLimit = 0.8f;
// The bank angle stays strictly inside this window.
constexpr float kMaxBankAngle = 0.5f;
// Units moved per second for each unit of speed.
constexpr float kUnitsPerSpeed = 5.0f;
// Life spent by every frame in which the ship moves.
constexpr double kLifePerMovingFrame = 0.1;
// Both reset paths turn the ship a little faster than a fresh one.
constexpr float kResetYawRate = 1.0f;
// Radians per second the stick pitches the ship at full travel: a steady rate that follows
// the stick, as A and D turn at a steady yawRate, not the arrow keys' ever faster pitch.
constexpr float kStickPitchRate = 1.0f;

bool held(platform::Input* input, int key) {
    return input->getKey(key) == GLFW_PRESS;
}

// One step towards 0 by `step`, snapping to 0 inside (-snap, snap).
float decay(float value, float step, float snap) {
    if (value >= snap) {
        return value - step;
    }
    if (value <= -snap) {
        return value + step;
    }
    return 0.0f;
}

// What the player asks of the ship in one tick, from the keys, the pad and the mouse.
struct FlightInput {
    bool reset;
    // A key counts as the full travel of its trigger or stick; the key wins when both act.
    float faster;
    float slower;
    float turn; // + right
    bool rollLeft;
    bool rollRight;
    float padRoll;
    bool pitchDown; // the down arrow
    bool pitchUp;
    float padNoseUp;
    bool leftButton;
    float mouseYaw;
    float mousePitch;
};

// How far the ship goes and turns in one tick, once its rates are updated.
struct FlightSteps {
    float forward;
    float yaw;
    float pitch;
};

FlightInput readFlightInput(const Movable_Mesh& ship) {
    platform::Input* input = ship.input;
    FlightInput in{};
    // Every key is read before anything changes.
    const bool keyW = held(input, GLFW_KEY_W);
    const bool keyS = held(input, GLFW_KEY_S);
    const bool keyD = held(input, GLFW_KEY_D);
    const bool keyA = held(input, GLFW_KEY_A);
    in.pitchDown = held(input, GLFW_KEY_DOWN);
    in.pitchUp = held(input, GLFW_KEY_UP);
    in.rollRight = held(input, GLFW_KEY_RIGHT);
    in.rollLeft = held(input, GLFW_KEY_LEFT);
    const bool keyR = held(input, GLFW_KEY_R);
    const platform::PadFlight pad = platform::padFlight(platform::readPad(*input));

    // Mouse: offsets from the window centre, then back to the centre.
    const CenteredCursor c =
        readCenteredCursor(*input, ship.windowWidth, ship.windowHeight, kMouseYawWindow, kMousePitchWindow);
    in.mouseYaw = static_cast<float>((c.centerX - c.x) * ship.mouseSensitivity);
    in.mousePitch = static_cast<float>((c.y - c.centerY) * ship.mouseSensitivity);

    in.reset = keyR || pad.backToStart;
    if (in.reset) {
        return in;
    }
    in.leftButton = input->getMouseButton(GLFW_MOUSE_BUTTON_LEFT) != 0;
    in.faster = keyW ? 1.0f : pad.faster;
    in.slower = keyS ? 1.0f : pad.slower;
    in.turn = keyD ? 1.0f : keyA ? -1.0f : pad.turn;
    in.padRoll = pad.roll;
    in.padNoseUp = pad.noseUp;
    return in;
}

// Speed and direction of travel; returns the distance forward.
float throttle(Movable_Mesh& ship, const FlightInput& in, float t) {
    if (in.faster > 0.0f) {
        ship.speed += ship.acceleration * in.faster;
        ship.movingForward = true;
    } else if (in.slower > 0.0f) {
        ship.speed -= ship.acceleration * in.slower;
        ship.movingForward = false;
    } else {
        ship.speed = decay(ship.speed, ship.acceleration, kSpeedSnap);
    }
    return t * ship.speed * kUnitsPerSpeed;
}

// Turning and banking; returns the yaw step.
float steer(Movable_Mesh& ship, const FlightInput& in, float t) {
    const float a = ship.acceleration;
    float yawStep = 0.0f;
    // S reverses the turn like a car in reverse, never the bank.
    if (in.turn != 0.0f) {
        const float towardsRight = in.slower > 0.0f ? -in.turn : in.turn;
        yawStep = -towardsRight * ship.yawRate * t;
        const float bankStep = a * in.turn;
        if (std::abs(ship.bankRate + bankStep) < kKeyBankLimit) {
            ship.bankRate += bankStep;
        }
    } else {
        ship.bankRate = decay(ship.bankRate, a, kBankSnap);
    }
    if (!in.leftButton) {
        yawStep += in.mouseYaw;
    }

    if (in.rollLeft && std::abs(ship.bankRate - a) < kArrowBankLimit) {
        ship.bankRate -= a;
    }
    if (in.rollRight && ship.bankRate + a < kArrowBankLimit) {
        ship.bankRate += a;
    }
    if (!in.rollLeft && !in.rollRight && in.padRoll != 0.0f) {
        // The stick rolls as the arrow keys do, in part of a step for part of its travel.
        const float rollStep = a * in.padRoll;
        const float rolled = ship.bankRate + rollStep;
        if ((in.padRoll < 0.0f ? std::abs(rolled) : rolled) < kArrowBankLimit) {
            ship.bankRate = rolled;
        }
    }
    if (in.leftButton) {
        ship.bankRate -= in.mouseYaw;
    }
    return yawStep;
}

// The pitch rate; returns the pitch step.
float pitch(Movable_Mesh& ship, const FlightInput& in, float t) {
    if (in.pitchDown) {
        ship.pitchRate += ship.acceleration;
    } else if (in.pitchUp) {
        ship.pitchRate -= ship.acceleration;
    } else {
        ship.pitchRate = decay(ship.pitchRate, ship.acceleration, kSpeedSnap);
    }
    float pitchStep = (in.mousePitch != 0.0f && !(in.pitchDown && in.pitchUp)) ? in.mousePitch : ship.pitchRate * t;
    if (in.padNoseUp != 0.0f) {
        pitchStep -= in.padNoseUp * kStickPitchRate * t; // a positive pitch lowers the nose
    }
    return pitchStep;
}

FlightSteps applyControls(Movable_Mesh& ship, const FlightInput& in, float t) {
    FlightSteps steps{};
    steps.forward = throttle(ship, in, t);
    steps.yaw = steer(ship, in, t);
    steps.pitch = pitch(ship, in, t);
    return steps;
}

// Moves the angles and the model matrix by one tick's steps.
void integrate(Movable_Mesh& ship, const FlightSteps& steps, float t) {
    const float oldBank = ship.bankAngle;
    const float oldPitch = ship.pitchAngle;
    const float bankCandidate = oldBank + std::min(ship.bankRate, ship.maxBankRate) * t;
    ship.pitchAngle = oldPitch + steps.pitch;
    const bool bankAccepted = -kMaxBankAngle < bankCandidate && bankCandidate < kMaxBankAngle;
    if (bankAccepted) {
        ship.bankAngle = bankCandidate;
    }

    glm::mat4& m = ship.modelMatrix;
    m = rotateDegrees(m, (ship.pitchAngle - oldPitch) * kDegreesPerRadian, glm::vec3(1, 0, 0));
    if (steps.yaw != 0.0f) {
        // Turn about the unbanked up axis.
        m = rotateDegrees(m, -oldBank * kDegreesPerRadian, glm::vec3(0, 0, 1));
        m = rotateDegrees(m, steps.yaw * kDegreesPerRadian, glm::vec3(0, 1, 0));
        m = rotateDegrees(m, oldBank * kDegreesPerRadian, glm::vec3(0, 0, 1));
    }
    if (bankAccepted) {
        m = rotateDegrees(m, (ship.bankAngle - oldBank) * kDegreesPerRadian, glm::vec3(0, 0, 1));
    }
    m = glm::translate(m, glm::vec3(0.0f, 0.0f, steps.forward));
}
} // namespace

Movable_Mesh::Movable_Mesh(const glm::mat4& modelMatrix, Shader* shader, MeshStores& stores, platform::Input* input)
    : Mesh(modelMatrix, shader, stores), input(input) {}

void Movable_Mesh::update(double deltaSeconds) {
    const float t = static_cast<float>(deltaSeconds);
    const FlightInput in = readFlightInput(*this);
    if (in.reset) {
        resetToStart();
        return;
    }
    const FlightSteps steps = applyControls(*this, in, t);
    integrate(*this, steps, t);
    if (steps.forward != 0.0f) {
        life = static_cast<float>(life - kLifePerMovingFrame);
    }
    syncBody();
}

bool Movable_Mesh::lifeMayRunOutWithin(int ticks) const {
    return life <= ticks * kLifePerMovingFrame;
}

void Movable_Mesh::syncBody() {
    // The body is kinematic: the physics step and the cameras take the pose from its motion state.
    if (rigidBody && rigidBody->getMotionState()) {
        btTransform pose;
        toBullet(modelMatrix, pose);
        rigidBody->getMotionState()->setWorldTransform(pose);
    }
}

glm::mat4 Movable_Mesh::startPose() {
    return glm::translate(glm::mat4(1.0f), kStartPosition);
}

void Movable_Mesh::resetToStart() {
    modelMatrix = startPose();
    life = 100.0f;
    bankAngle = 0.0f;
    pitchAngle = 0.0f;
    speed = 0.0f;
    pitchRate = 0.0f;
    bankRate = 0.0f;
    yawRate = kResetYawRate;
}

} // namespace vessa::scene
