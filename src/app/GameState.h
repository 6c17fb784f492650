// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The record that holds the game. The session (GameSession) owns it and hands it, or the smaller
// records it is made of, to the code that needs it: every test builds its own. It is made of the
// small records every layer may read (switches, score, world objects, view; the renderer's
// resources) and what only app uses. What it owns it holds by std::unique_ptr; raw pointers are
// marked "not owning". shutdownGame() releases everything in its order.

#include "app/ScreenMachine.h"
#include "render/RenderResources.h"
#include "scene/DisplaySwitches.h"
#include "scene/ScoreAndLife.h"
#include "scene/ViewState.h"
#include "scene/WorldObjects.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vessa::physics {
class PhysicsWorld;
}

namespace vessa::platform {
class Input;
class SoundPlayer;
} // namespace vessa::platform

namespace vessa::app {

struct GameState : scene::DisplaySwitches,
                   scene::ScoreAndLife,
                   scene::WorldObjects,
                   scene::ViewState,
                   render::RenderResources {
    GameState();
    // With the program's read-ahead queues, started before the game state.
    explicit GameState(std::unique_ptr<assets::DataQueues> queues);
    ~GameState();
    GameState(GameState&&) noexcept;
    GameState& operator=(GameState&&) noexcept;

    // Game and screen state.
    bool running = true;
    ScreenMachine screens;
    bool shipControl = true;
    bool shipAtStation = true;
    double startDistance = 0.0;
    // Set: every waste field is laid out from this seed, the same each time. Unset: each is new.
    std::optional<std::uint32_t> fieldSeed;
    glm::vec3 stationPosition{-10.0f, -4.0f, -50.0f};
    std::string backgroundSoundPath = "data\\soundSpace.wav";

    // The physics world with every body and shape of the game.
    std::unique_ptr<physics::PhysicsWorld> physics;

    // Platform services, set by main (and by tests) before initGame.
    vessa::platform::Input* input = nullptr;       // not owning
    vessa::platform::SoundPlayer* sound = nullptr; // not owning
};

} // namespace vessa::app
