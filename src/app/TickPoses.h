// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <glm/glm.hpp>

#include <array>

namespace vessa::scene {
class Camera;
}

namespace vessa::app {

// What moves between ticks (the ship with its body and attachments, the station's spinning
// parts, the view) is drawn where it stands at the frame's moment, between the poses the last
// two ticks gave it: on a display faster than the tick rate motion stays smooth.
class TickPoses {
public:
    // Before a tick: the poses now become the previous tick's.
    void rememberPrevious();
    // Moves every object `blend` of the way from its previous pose to its pose now, for drawing.
    void blendIn(float blend);
    // Puts every object back where the last tick left it.
    void restore();

    // The ship, its arrow, spotlights and window, the station's propeller and dish.
    static constexpr std::size_t kMeshes = 6;

private:
    struct Poses {
        std::array<glm::mat4, kMeshes> meshes{};
        glm::mat4 shipBody{1.0f}; // the ship is drawn where its body is
        glm::mat4 view{1.0f};
        glm::vec3 eye{0.0f};
        const vessa::scene::Camera* camera = nullptr;
    };
    static Poses current();
    static void apply(const Poses& poses);

    Poses previous;
    Poses latest;
    bool havePrevious = false;
    bool blended = false;
};

// Keeps the frame's objects at their blended poses while it lives.
class BlendedPoses {
public:
    BlendedPoses(TickPoses& poses, float blend) : poses(poses) { poses.blendIn(blend); }
    ~BlendedPoses() { poses.restore(); }
    BlendedPoses(const BlendedPoses&) = delete;
    BlendedPoses& operator=(const BlendedPoses&) = delete;

private:
    TickPoses& poses;
};

} // namespace vessa::app
