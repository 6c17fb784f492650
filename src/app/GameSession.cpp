// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/GameSession.h"

#include "app/FrameLoop.h"
#include "app/GameSetup.h"
#include "app/GameWindow.h"
#include "assets/DataQueues.h"
#include "platform/GlfwInput.h"
#include "platform/MainLoop.h"
#include "platform/SoundPlayer.h"
#include "platform/StartupClock.h"
#include "render/FrameRenderer.h"

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <iostream>

using vessa::platform::StartupClock;
using vessa::render::finishDrawing;

namespace vessa::app {

namespace {
// Milliseconds added to every frame, for the end-to-end tests that play at two frame rates.
const char* const kFrameDelayVariable = "QUENDRA_TEST_FRAME_DELAY_MS";
constexpr double kMostFrameDelayMs = 1000.0;
// Set, the game ends after its first frame and says when that frame was on the screen (in
// CLOCK_MONOTONIC seconds), for the benchmark that times the program a player starts.
const char* const kFirstFrameOnlyVariable = "QUENDRA_TEST_FIRST_FRAME_ONLY";

void reportFirstFramePresented(GameState& state) {
    finishDrawing();
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const double seconds = static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
    char line[64];
    std::snprintf(line, sizeof line, "first frame presented at %.6f", seconds);
    std::cout << line << std::endl;
    state.running = false;
}

std::shared_future<bool> answeredAlready(bool fullScreen) {
    std::promise<bool> answer;
    answer.set_value(fullScreen);
    return answer.get_future().share();
}

bool answered(const std::shared_future<bool>& answer) {
    return answer.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}
} // namespace

GameSession::GameSession(bool fullScreen, vessa::platform::Input* input)
    : GameSession(std::make_unique<assets::DataQueues>(), answeredAlready(fullScreen), input) {
    show();
}

GameSession::GameSession(std::unique_ptr<assets::DataQueues> queues, std::shared_future<bool> answer,
                         vessa::platform::Input* input)
    : state_(std::move(queues)), fullScreenAnswer(std::move(answer)) {
    // The sound opens while the window does.
    auto soundOpening = vessa::platform::openSystemSoundPlayer();
    window_ = openGameWindow(state_);
    windowInput = std::make_unique<vessa::platform::GlfwInput>(window_);
    {
        StartupClock::Scope timed(StartupClock::Sound);
        sound = soundOpening.get();
    }
    state_.input = input ? input : windowInput.get();
    state_.sound = sound.get();

    // The first frame's delta includes the set-up time: the clock starts before it.
    const double startTime = glfwGetTime();
    state_.running = true;
    initGame(state_, window_);
    frameLoop = std::make_unique<FrameLoop>(state_, window_, startTime, gameFrameParts(state_, inputHandler));
    windowInput->passWindowEventsTo(frameLoop.get());
    if (const char* delay = std::getenv(kFrameDelayVariable)) {
        frameLoop->slowFramesBy(std::clamp(std::atof(delay), 0.0, kMostFrameDelayMs) / 1000.0);
    }
    // The player is still reading the question: the first frame's pipelines are built now
    // rather than while the player waits for it. Answered already, that would only delay it.
    if (!answered(fullScreenAnswer)) {
        frameLoop->drawAhead();
    }
}

void GameSession::show() {
    showGameWindow(window_, fullScreenAnswer.get(), state_);
    // The mouse steers by the pointer's moves away from the window's centre, and the pointer is
    // still where the player clicked the answer: from the centre, the first frame does not turn
    // the ship by that.
    state_.input->setCursorPos(state_.windowWidth / 2, state_.windowHeight / 2);
}

GameSession::~GameSession() {
    windowInput->passWindowEventsTo(nullptr);
    frameLoop.reset();
    shutdownGame(state_);
    state_.input = nullptr;
    state_.sound = nullptr;
    sound.reset();
    windowInput.reset();
    glfwTerminate();
}

void GameSession::run() {
    vessa::platform::runFrames([this] {
        if (!anotherFrameWanted(state_, window_)) {
            return false;
        }
        runOneFrame();
        return true;
    });
}

void GameSession::runOneFrame() {
    frameLoop->runFrame();
    // The first frame is out: the pictures only later screens show may take the cores now.
    if (!firstFrameShown) {
        firstFrameShown = true;
        state_.dataQueues->pictures.allowLater();
        if (std::getenv(kFirstFrameOnlyVariable)) {
            reportFirstFramePresented(state_);
        }
    }
}

} // namespace vessa::app
