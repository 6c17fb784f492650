// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "app/GameState.h"
#include "app/InputHandler.h"

#include <future>
#include <memory>

struct GLFWwindow;

namespace vessa::platform {
class Input;
class GlfwInput;
class SoundPlayer;
} // namespace vessa::platform

namespace vessa::app {

class FrameLoop;

// One run of the game: the window, the input and sound services, the game's state, the set-up
// and the frame loop, and the shutdown when it goes out of scope.
class GameSession {
public:
    // Gets the game ready in a hidden window while `fullScreenAnswer` is awaited; `show` then
    // shows the window as answered. `input` replaces the window's own keyboard and mouse (the
    // benchmark flies the ship with it).
    // `queues` already reads the game's data ahead (prefetchGameData); the session keeps them.
    GameSession(std::unique_ptr<assets::DataQueues> queues, std::shared_future<bool> fullScreenAnswer,
                vessa::platform::Input* input = nullptr);
    // Ready and shown.
    explicit GameSession(bool fullScreen, vessa::platform::Input* input = nullptr);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Waits for the answer and shows the window as the player chose.
    void show();
    // Frames until the window closes or Escape ends the game.
    void run();
    void runOneFrame();
    GLFWwindow* window() const { return window_; }
    const FrameLoop& frames() const { return *frameLoop; }
    FrameLoop& frames() { return *frameLoop; }
    GameState& state() { return state_; }

private:
    GameState state_;
    InputHandler inputHandler;
    std::shared_future<bool> fullScreenAnswer;
    GLFWwindow* window_ = nullptr;
    std::unique_ptr<vessa::platform::GlfwInput> windowInput;
    std::unique_ptr<vessa::platform::SoundPlayer> sound;
    std::unique_ptr<FrameLoop> frameLoop;
    bool firstFrameShown = false;
};

} // namespace vessa::app
