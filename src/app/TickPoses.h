// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <glm/glm.hpp>

#include <array>
#include <optional>

namespace vessa::scene {
class Camera;
}

namespace vessa::app {

struct GameState;

// Where the things that move between ticks stand: the ship with its body and what rides on it,
// the station's spinning parts, and the view.
struct MovingPoses {
    // The meshes, in the order of `meshes`.
    enum Moving { Ship, Arrow, ShipSpotlight, ShipWindow, StationPropeller, StationDish, kMovingMeshes };
    std::array<glm::mat4, kMovingMeshes> meshes{};
    std::optional<glm::mat4> shipBody; // the ship is drawn where its body is, when it has one
    glm::mat4 view{1.0f};
    glm::vec3 eye{0.0f};
    const scene::Camera* camera = nullptr;
};

// What moves between ticks is drawn where it stands at the frame's moment, between the poses the
// last two ticks gave it: on a display faster than the tick rate motion stays smooth. The poses
// drawn are values for the frame's snapshot; the game's objects stay where the tick left them.
class TickPoses {
public:
    // Where everything stands now, as the last tick left it.
    static MovingPoses now(const GameState& game);
    // Before a tick: the poses now become the previous tick's.
    void rememberPrevious(const GameState& game);
    // The poses `blend` of the way from the previous tick's to those of now; before the first
    // tick, those of now.
    MovingPoses drawnAt(const GameState& game, float blend) const;

private:
    MovingPoses previous;
    bool havePrevious = false;
};

} // namespace vessa::app
