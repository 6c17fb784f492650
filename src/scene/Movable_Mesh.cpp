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
} // namespace

Movable_Mesh::Movable_Mesh(const glm::mat4& modelMatrix, Shader* shader, platform::Input* input)
    : Mesh(modelMatrix, shader), input(input) {}

void Movable_Mesh::update(double deltaSeconds) {
    const float t = static_cast<float>(deltaSeconds);

    // Every key is read before anything changes.
    const bool keyW = held(input, GLFW_KEY_W);
    const bool keyS = held(input, GLFW_KEY_S);
    const bool keyD = held(input, GLFW_KEY_D);
    const bool keyA = held(input, GLFW_KEY_A);
    const bool keyDown = held(input, GLFW_KEY_DOWN);
    const bool keyUp = held(input, GLFW_KEY_UP);
    const bool keyRight = held(input, GLFW_KEY_RIGHT);
    const bool keyLeft = held(input, GLFW_KEY_LEFT);
    const bool keyR = held(input, GLFW_KEY_R);
    const platform::PadFlight pad = platform::padFlight(platform::readPad(*input));

    // Mouse: offsets from the window centre, then back to the centre.
    const CenteredCursor c =
        readCenteredCursor(*input, windowWidth, windowHeight, kMouseYawWindow, kMousePitchWindow);
    const float mouseYaw = static_cast<float>((c.centerX - c.x) * mouseSensitivity);
    const float mousePitch = static_cast<float>((c.y - c.centerY) * mouseSensitivity);

    if (keyR || pad.backToStart) {
        resetToStart();
        return;
    }

    const bool leftButton = input->getMouseButton(GLFW_MOUSE_BUTTON_LEFT) != 0;
    const float oldBank = bankAngle;
    const float oldPitch = pitchAngle;
    float yawStep = 0.0f;

    // A key counts as the full travel of its trigger or stick; the key wins when both act.
    const float faster = keyW ? 1.0f : pad.faster;
    const float slower = keyS ? 1.0f : pad.slower;
    const float turn = keyD ? 1.0f : keyA ? -1.0f : pad.turn;

    if (faster > 0.0f) {
        speed += acceleration * faster;
        movingForward = true;
    } else if (slower > 0.0f) {
        speed -= acceleration * slower;
        movingForward = false;
    } else {
        speed = decay(speed, acceleration, kSpeedSnap);
    }
    const float forwardStep = t * speed * kUnitsPerSpeed;

    // Steering: S reverses the turn like a car in reverse, never the bank.
    if (turn != 0.0f) {
        const float towardsRight = slower > 0.0f ? -turn : turn;
        yawStep = -towardsRight * yawRate * t;
        const float bankStep = acceleration * turn;
        if (std::abs(bankRate + bankStep) < kKeyBankLimit) {
            bankRate += bankStep;
        }
    } else {
        bankRate = decay(bankRate, acceleration, kBankSnap);
    }
    if (!leftButton) {
        yawStep += mouseYaw;
    }

    if (keyLeft && std::abs(bankRate - acceleration) < kArrowBankLimit) {
        bankRate -= acceleration;
    }
    if (keyRight && bankRate + acceleration < kArrowBankLimit) {
        bankRate += acceleration;
    }
    if (!keyLeft && !keyRight && pad.roll != 0.0f) {
        // The stick rolls as the arrow keys do, in part of a step for part of its travel.
        const float rollStep = acceleration * pad.roll;
        const float rolled = bankRate + rollStep;
        if ((pad.roll < 0.0f ? std::abs(rolled) : rolled) < kArrowBankLimit) {
            bankRate = rolled;
        }
    }
    if (leftButton) {
        bankRate -= mouseYaw;
    }
    const float bankCandidate = oldBank + std::min(bankRate, maxBankRate) * t;

    if (keyDown) {
        pitchRate += acceleration;
    } else if (keyUp) {
        pitchRate -= acceleration;
    } else {
        pitchRate = decay(pitchRate, acceleration, kSpeedSnap);
    }
    float pitchStep = (mousePitch != 0.0f && !(keyDown && keyUp)) ? mousePitch : pitchRate * t;
    if (pad.noseUp != 0.0f) {
        pitchStep -= pad.noseUp * kStickPitchRate * t; // a positive pitch lowers the nose
    }
    pitchAngle = oldPitch + pitchStep;

    const bool bankAccepted = -kMaxBankAngle < bankCandidate && bankCandidate < kMaxBankAngle;
    if (bankAccepted) {
        bankAngle = bankCandidate;
    }

    modelMatrix = rotateDegrees(modelMatrix, (pitchAngle - oldPitch) * kDegreesPerRadian, glm::vec3(1, 0, 0));
    if (yawStep != 0.0f) {
        // Turn about the unbanked up axis.
        modelMatrix = rotateDegrees(modelMatrix, -oldBank * kDegreesPerRadian, glm::vec3(0, 0, 1));
        modelMatrix = rotateDegrees(modelMatrix, yawStep * kDegreesPerRadian, glm::vec3(0, 1, 0));
        modelMatrix = rotateDegrees(modelMatrix, oldBank * kDegreesPerRadian, glm::vec3(0, 0, 1));
    }
    if (bankAccepted) {
        modelMatrix = rotateDegrees(modelMatrix, (bankAngle - oldBank) * kDegreesPerRadian, glm::vec3(0, 0, 1));
    }
    modelMatrix = glm::translate(modelMatrix, glm::vec3(0.0f, 0.0f, forwardStep));

    if (forwardStep != 0.0f) {
        life = static_cast<float>(life - kLifePerMovingFrame);
    }

    // The body is kinematic: the physics step and the cameras take the pose from its motion state.
    if (rigidBody && rigidBody->getMotionState()) {
        btTransform pose;
        toBullet(modelMatrix, pose);
        rigidBody->getMotionState()->setWorldTransform(pose);
    }
}

void Movable_Mesh::resetToStart() {
    modelMatrix = glm::translate(glm::mat4(1.0f), kStartPosition);
    life = 100.0f;
    bankAngle = 0.0f;
    pitchAngle = 0.0f;
    speed = 0.0f;
    pitchRate = 0.0f;
    bankRate = 0.0f;
    yawRate = kResetYawRate;
}

} // namespace vessa::scene
