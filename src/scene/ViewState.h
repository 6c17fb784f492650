// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window and what the player looks through: the cameras and the view the last tick left.

#include <glm/glm.hpp>

#include <memory>

namespace vessa::scene {
class Camera;
class Projection;

// Its owner destroys it where the classes above are complete.
struct ViewState {
    int windowWidth = 0;
    int windowHeight = 0;
    // The monitor's content scale (GLFW's, 1 on a usual monitor): text grows with it above 1.
    float contentScale = 1.0f;
    std::unique_ptr<vessa::scene::Projection> cameraProjection; // both cameras look through it
    std::unique_ptr<vessa::scene::Camera> chaseCamera;
    std::unique_ptr<vessa::scene::Camera> cockpitCamera;
    vessa::scene::Camera* currentCamera = nullptr; // not owning
    glm::mat4 viewMatrix{1.0f};
};

} // namespace vessa::scene
