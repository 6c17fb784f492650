// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/GameSession.h"

#include "app/FrameLoop.h"
#include "app/GameRules.h"
#include "app/GameSetup.h"
#include "app/GameState.h"
#include "app/GameWindow.h"
#include "assets/PictureQueue.h"
#include "platform/GlfwInput.h"
#include "platform/MainLoop.h"
#include "platform/SoundPlayer.h"
#include "platform/StartupClock.h"

#include <btBulletDynamicsCommon.h>

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <iostream>

namespace {
// Milliseconds added to every frame, for the end-to-end tests that play at two frame rates.
const char* const kFrameDelayVariable = "QUENDRA_TEST_FRAME_DELAY_MS";
constexpr double kMostFrameDelayMs = 1000.0;
// Set, the game ends after its first frame and says when that frame was on the screen (in
// CLOCK_MONOTONIC seconds), for the benchmark that times the program a player starts.
const char* const kFirstFrameOnlyVariable = "QUENDRA_TEST_FIRST_FRAME_ONLY";

void reportFirstFramePresented() {
    glFinish();
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const double seconds = static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
    char line[64];
    std::snprintf(line, sizeof line, "first frame presented at %.6f", seconds);
    std::cout << line << std::endl;
    gameState.running = false;
}
} // namespace

GameSession::GameSession(bool fullScreen, vessa::platform::Input* input) {
    // The sound opens while the window does.
    auto soundOpening = vessa::platform::openSystemSoundPlayer();
    window_ = openGameWindow(fullScreen);
    windowInput = std::make_unique<vessa::platform::GlfwInput>(window_);
    {
        StartupClock::Scope timed(StartupClock::Sound);
        sound = soundOpening.get();
    }
    gameState.input = input ? input : windowInput.get();
    gameState.sound = sound.get();

    // The first frame's delta includes the set-up time: the clock starts before it.
    const double startTime = glfwGetTime();
    gameState.running = true;
    initGame(window_);
    gContactAddedCallback = onContactAdded;
    frameLoop = std::make_unique<FrameLoop>(window_, startTime);
    if (const char* delay = std::getenv(kFrameDelayVariable)) {
        frameLoop->slowFramesBy(std::clamp(std::atof(delay), 0.0, kMostFrameDelayMs) / 1000.0);
    }
}

GameSession::~GameSession() {
    frameLoop.reset();
    shutdownGame();
    gameState.input = nullptr;
    gameState.sound = nullptr;
    sound.reset();
    windowInput.reset();
    glfwTerminate();
}

void GameSession::run() {
    vessa::platform::runFrames([this] {
        if (!anotherFrameWanted(window_)) {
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
        PictureQueue::allowLater();
        if (std::getenv(kFirstFrameOnlyVariable)) {
            reportFirstFramePresented();
        }
    }
}
