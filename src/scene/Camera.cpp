// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene/Camera.h"

#include "platform/GamepadLayout.h"
#include "platform/Gl.h"
#include "platform/Input.h"
#include "scene/CenteredCursor.h"
#include "scene/Movable_Mesh.h"
#include "scene/Transform.h"

#include <btBulletDynamicsCommon.h>
#include <glm/gtc/matrix_transform.hpp>

namespace vessa::scene {

namespace {
// A cursor jump larger than this share of the centre-to-edge distance is ignored, per axis.
constexpr double kMouseWindow = 0.5;
// Free flight goes faster forwards and backwards than sideways per unit of moveSpeed.
constexpr float kForwardFactor = 1.7f;
constexpr float kSideFactor = 2.0f;
// Radians per second the right stick turns the view at full travel.
constexpr float kStickLookRate = 1.5f;
} // namespace

Camera::Camera(const glm::mat4& modelMatrix, Projection* projection, platform::Input* input, const glm::vec3& position,
               const glm::vec3& targetOffset)
    : Scene_Object(modelMatrix), position(position), eyeOffset(position), targetOffset(targetOffset),
      projection(projection), input(input) {
    this->modelMatrix = glm::lookAt(position, glm::vec3(0.0f, 0.0f, -1.0f), glm::vec3(0.0f, 1.0f, 0.0f));
}

void Camera::update(double deltaSeconds) {
    const float t = static_cast<float>(deltaSeconds);

    const CenteredCursor c = readCenteredCursor(*input, windowWidth, windowHeight, kMouseWindow, kMouseWindow);
    float dx = static_cast<float>((c.centerX - c.x) * mouseSpeed);
    float dy = static_cast<float>((c.centerY - c.y) * mouseSpeed);
    const platform::PadFreeFlight pad = platform::padFreeFlight(platform::readPad(*input));
    if (pad.turn != 0.0f || pad.lookUp != 0.0f) {
        dx -= pad.turn * kStickLookRate * t; // a positive turn about y goes left
        dy += pad.lookUp * kStickLookRate * t;
    }

    // Turn the camera-to-world transform, then read the view axes back from it.
    glm::mat4 turned = rotateDegrees(glm::inverse(modelMatrix), dx * kDegreesPerRadian, glm::vec3(0, 1, 0));
    turned = rotateDegrees(turned, dy * kDegreesPerRadian, glm::vec3(1, 0, 0));
    const glm::vec3 forward = -glm::vec3(turned[2]);
    const glm::vec3 right = glm::vec3(turned[0]);

    if (input->getKey(GLFW_KEY_W) == GLFW_PRESS) {
        position += forward * t * moveSpeed * kForwardFactor;
    }
    if (input->getKey(GLFW_KEY_S) == GLFW_PRESS) {
        position -= forward * t * moveSpeed * kForwardFactor;
    }
    if (input->getKey(GLFW_KEY_D) == GLFW_PRESS) {
        position += right * t * moveSpeed * kSideFactor;
    }
    if (input->getKey(GLFW_KEY_A) == GLFW_PRESS) {
        position -= right * t * moveSpeed * kSideFactor;
    }
    if (pad.forward != 0.0f || pad.sideways != 0.0f) {
        position += forward * (t * moveSpeed * kForwardFactor * pad.forward) +
                    right * (t * moveSpeed * kSideFactor * pad.sideways);
    }

    target = position + forward;
    modelMatrix = glm::lookAt(position, target, up);
}

void Camera::followShip(const Movable_Mesh& ship) {
    // The ship pushes its pose into the motion state of its kinematic body every update.
    glm::mat4 shipPose = ship.modelMatrix;
    if (ship.rigidBody && ship.rigidBody->getMotionState()) {
        btTransform pose;
        ship.rigidBody->getMotionState()->getWorldTransform(pose);
        shipPose = fromBullet(pose);
    }
    const glm::mat4 eye = glm::translate(shipPose, eyeOffset);
    position = glm::vec3(eye[3]);
    target = glm::vec3(shipPose * glm::vec4(targetOffset, 1.0f));
    up = glm::cross(glm::vec3(eye[0]), -glm::vec3(eye[2]));
    modelMatrix = glm::lookAt(position, target, up);
}

} // namespace vessa::scene
