// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "scene/DisplaySwitches.h"
#include "scene/ScoreAndLife.h"
#include "scene/ScreenShown.h"
#include "scene/ViewState.h"
#include "scene/WorldObjects.h"

#include <glm/glm.hpp>

#include <optional>
#include <string>

namespace vessa::render {

// What one frame shows, read-only: the game fills it in before the draw, with the view's
// matrices and frustum already set for the frame.
struct FrameView {
    const scene::DisplaySwitches& switches;
    scene::ScreenShown screen;
    const scene::ScoreAndLife& score;
    const scene::WorldObjects& world;
    const scene::ViewState& view;
    // The help screen's list of keys.
    const std::string& helpKeys;
    int frameTimeMs = 0;
    // A screen may cover this scene before the next one is drawn (a pause, or the last of the
    // ship's life): the renderer keeps its picture to draw that screen over.
    bool keepPicture = false;
    // Where the ship's body stands, when it has one: the ship is drawn there.
    std::optional<glm::mat4> shipBodyPose;
};

} // namespace vessa::render
