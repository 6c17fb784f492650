// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "scene/Mesh.h"

namespace vessa::platform {
class Input;
}

namespace vessa::scene {

// The player's ship: keyboard and mouse flight, life, pose pushed into its kinematic body.
class Movable_Mesh : public Mesh {
public:
    Movable_Mesh(const glm::mat4& modelMatrix, assets::Shader* shader, MeshStores& stores, platform::Input* input);

    // One tick of flight: the player's input, the controls it moves, the pose, and the body.
    void update(double deltaSeconds) override;
    void resetToStart();
    // Pushes the pose into the kinematic body's motion state.
    void syncBody();

    platform::Input* input; // not owning
    float maxBankRate = 20.0f;
    float mouseSensitivity = 0.01f;
    float bankAngle = 0.0f;
    float pitchAngle = 0.0f;
    float life = 100.0f;
    // Where the ship starts a game and where R puts it back.
    static glm::mat4 startPose();
    // Whether flying for this many ticks could spend the life that is left.
    bool lifeMayRunOutWithin(int ticks) const;
    float acceleration = 0.3f;
    float speed = 0.0f;
    float pitchRate = 0.0f;
    float yawRate = 0.7f;
    float bankRate = 0.0f;
    int windowHeight = 600;
    int windowWidth = 800;
    bool movingForward = true;
};

} // namespace vessa::scene
