// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What one frame shows, as plain values: the game describes it once a frame, after its ticks,
// and the renderer draws from this and from its own resources alone. Nothing in it points into
// the game's live objects but the models drawn, which the renderer only draws.

#include "scene/DisplaySwitches.h"
#include "scene/Frustum.h"
#include "scene/Light.h"
#include "scene/ScreenShown.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace vessa::scene {

class Mesh;

// Something drawn: the model it is drawn with and where it stands in this frame. Without a
// model nothing is drawn.
struct DrawnMesh {
    const Mesh* model = nullptr;
    glm::mat4 pose{1.0f};
};

// The window, and for a drawn scene what the player looks through.
struct SnapshotView {
    int windowWidth = 0;
    int windowHeight = 0;
    glm::vec3 eye{0.0f};
    glm::mat4 viewProjection{1.0f};
    Frustum frustum;
};

// The figures the HUD and the game-over screen show.
struct HudFigures {
    float life = 0.0f;
    int collectedCount = 0;
    int distanceFromBasis = 0;
    int frameTimeMs = 0;
};

struct FrameSnapshot {
    ScreenShown screen;
    DisplaySwitches switches;
    SnapshotView view;
    // A screen may cover this scene before the next one is drawn (a pause, or the last of the
    // ship's life): the renderer keeps its picture to draw that screen over.
    bool keepPicture = false;

    // The ship's lamps where the drawn ship carries them; unlit without a light.
    bool lit = false;
    ShipLamps lamps;

    DrawnMesh station;
    DrawnMesh stationPropeller;
    DrawnMesh stationDish;
    DrawnMesh ship;
    // Where the ship's body stands: the hull is drawn there, and lit as the ship's own pose says.
    glm::mat4 shipBodyPose{1.0f};
    DrawnMesh arrow;
    DrawnMesh shipSpotlight;
    DrawnMesh shipWindow;
    // The waste templates' models, in the order the waste is drawn, and every live piece with
    // the model of its template (a piece without one still counts when the view culls it).
    std::vector<const Mesh*> wasteModels;
    std::vector<DrawnMesh> waste;
    // Seconds of the sky's animation, which picks the sky shown.
    float skyBoxTimer = 0.0f;

    HudFigures hud;
    // The help screen's list of keys.
    const std::string* helpKeys = nullptr;
};

} // namespace vessa::scene
