// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <memory>

class FrameLoop;

struct GLFWwindow;

namespace vessa::platform {
class Input;
class GlfwInput;
class SoundPlayer;
} // namespace vessa::platform

// One run of the game: the window, the input and sound services, the set-up and the
// frame loop, and the shutdown when it goes out of scope.
class GameSession {
public:
    // `input` replaces the window's own keyboard and mouse (the benchmark flies the ship with it).
    explicit GameSession(bool fullScreen, vessa::platform::Input* input = nullptr);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Frames until the window closes or Escape ends the game.
    void run();
    void runOneFrame();
    GLFWwindow* window() const { return window_; }
    const FrameLoop& frames() const { return *frameLoop; }

private:
    GLFWwindow* window_ = nullptr;
    std::unique_ptr<vessa::platform::GlfwInput> windowInput;
    std::unique_ptr<vessa::platform::SoundPlayer> sound;
    std::unique_ptr<FrameLoop> frameLoop;
    bool firstFrameShown = false;
};
