// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/FrameLoop.h"

#include "app/FrameDrawing.h"
#include "app/GameRules.h"
#include "app/GameState.h"
#include "app/InputHandler.h"
#include "app/ScreenChange.h"
#include "physics/PhysicsWorld.h"
#include "platform/Input.h"
#include "platform/MainLoop.h"
#include "platform/QuitSignals.h"
#include "render/FramePasses.h"
#include "render/FrameRenderer.h"
#include "render/GlErrorReport.h"
#include "render/TextRenderer.h"
#include "scene/Camera.h"
#include "scene/Movable_Mesh.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <iostream>

using vessa::render::FramePasses;
using vessa::render::finishDrawing;
using vessa::render::reportGlError;
using vessa::scene::Screen;

namespace vessa::app {

namespace {
// The physics advances by one fixed sub-step per tick.
constexpr int kMaxPhysicsSubSteps = 1;
constexpr float kPhysicsSubStep = static_cast<float>(TickClock::kTickSeconds);
// The sky box cycles through its pictures at this many timer units per second.
constexpr double kSkyBoxTimerRate = 20.0;
constexpr float kSkyBoxTimerWrap = 90.0f;
// Monitors that give no refresh rate are taken to show this many pictures a second.
constexpr int kUsualRefreshRate = 60;

// Set when the window lost its picture or changed size: a screen that stands must be drawn again.
bool redrawWanted = false;

void stepPhysics(double delta) {
    if (gameState.physics) {
        gameState.physics->dynamics().stepSimulation(static_cast<float>(delta), kMaxPhysicsSubSteps, kPhysicsSubStep);
    }
}
} // namespace

FrameParts gameFrameParts() {
    return FrameParts{processInput, stepPhysics, updateGame, drawSnapshot};
}

FrameClock systemFrameClock() {
    return FrameClock{glfwGetTime, vessa::platform::waitBetweenFrames};
}

void onWindowRefresh(GLFWwindow*) {
    redrawWanted = true;
}

void onFramebufferResize(GLFWwindow*, int width, int height) {
    redrawWanted = true;
    // A minimised window reports 0 x 0; keeping the last real size spares every aspect
    // ratio and pixel-size division in the game a zero.
    if (width <= 0 || height <= 0) {
        return;
    }
    gameState.windowWidth = width;
    gameState.windowHeight = height;
    if (gameState.textRenderer) {
        gameState.textRenderer->screenWidth = width;
        gameState.textRenderer->screenHeight = height;
    }
    if (gameState.ship) {
        gameState.ship->windowWidth = width;
        gameState.ship->windowHeight = height;
    }
    for (vessa::scene::Camera* camera : {gameState.chaseCamera.get(), gameState.cockpitCamera.get()}) {
        if (camera) {
            camera->windowWidth = width;
            camera->windowHeight = height;
        }
    }
}

void onContentScaleChange(GLFWwindow*, float, float scaleY) {
    // Text is sized by height; monitors scale both directions alike.
    gameState.contentScale = scaleY;
    if (gameState.textRenderer) {
        gameState.textRenderer->contentScale = scaleY;
    }
}

double frameDelta(double now, double& previous, bool useFrameTime) {
    // A clock that went back gives no time rather than negative time.
    const double delta = useFrameTime ? std::max(0.0, now - previous) : 1.0;
    previous = now;
    return delta;
}

float advanceSkyBoxTimer(float timer, double delta) {
    const auto next = static_cast<float>(timer + delta * kSkyBoxTimerRate);
    return next > kSkyBoxTimerWrap ? 0.0f : next;
}

bool anotherFrameWanted(GLFWwindow* window) {
    // Ctrl+C and SIGTERM end the game as closing the window does.
    return gameState.running && !glfwWindowShouldClose(window) && !vessa::platform::quitSignalReceived();
}

double displayFramePeriod(GLFWwindow* window) {
    GLFWmonitor* monitor = window ? glfwGetWindowMonitor(window) : nullptr;
    if (!monitor) {
        monitor = glfwGetPrimaryMonitor();
    }
    const GLFWvidmode* mode = monitor ? glfwGetVideoMode(monitor) : nullptr;
    const int rate = mode && mode->refreshRate > 0 ? mode->refreshRate : kUsualRefreshRate;
    return 1.0 / rate;
}

FrameLoop::FrameLoop(GLFWwindow* window, double startTime, const FrameParts& parts, FrameClock clock,
                     double framePeriod)
    : window(window), parts(parts), clock(clock),
      framePeriod(framePeriod > 0.0 ? framePeriod : displayFramePeriod(window)), previousTime(startTime) {}

bool FrameLoop::screenStandsDrawn() const {
    const Screen screen = gameState.screens.shown();
    return screen != Screen::Playing && screen == lastDrawn && !redrawWanted;
}

void FrameLoop::runFrame() {
    const double frameStart = clock.now();
    if (gameState.input) {
        gameState.input->beginFrame();
    }
    // A screen that stands drawn needs no frames: the loop sleeps until an event or the next tick.
    if (screenStandsDrawn()) {
        glfwWaitEventsTimeout(framePeriod);
    } else {
        glfwPollEvents();
    }
    const double delta = frameDelta(clock.now(), previousTime, gameState.useFrameTime);
    parts.processInput();
    gameState.framePasses.finished(FramePasses::Input);
    runTicks(ticks.advance(delta));
    drewLast = !screenStandsDrawn();
    if (drewLast) {
        drawAndPresent(delta);
    }
    gameState.skyBoxTimer = advanceSkyBoxTimer(gameState.skyBoxTimer, delta);
    uploadSkiesAhead();
    reportGlError(std::cout);
    pace(frameStart);
    gameState.framePasses.finished(FramePasses::Wait);
}

void FrameLoop::drawAhead() {
    takeSnapshot(0);
    parts.drawFrame(snapshot);
    finishDrawing();
}

void FrameLoop::runTicks(int count) {
    lastTicks = count;
    for (int i = 0; i < count; ++i) {
        poses.rememberPrevious(gameState);
        parts.stepPhysics(TickClock::kTickSeconds);
        gameState.framePasses.finished(FramePasses::Physics);
        parts.updateGame(TickClock::kTickSeconds);
        gameState.framePasses.finished(FramePasses::Rules);
        if (gameState.input) {
            gameState.input->endTick();
        }
    }
}

void FrameLoop::takeSnapshot(int frameTimeMs) {
    takeFrameSnapshot(gameState, poses.drawnAt(gameState, static_cast<float>(ticks.blend())), frameTimeMs, snapshot);
}

void FrameLoop::drawAndPresent(double delta) {
    // The screen as it was before the drawing: a paused scene turns into the help screen there.
    lastDrawn = gameState.screens.shown();
    redrawWanted = false;
    takeSnapshot(static_cast<int>(delta * 1000.0));
    parts.drawFrame(snapshot);
    // A minimised window draws no scene, so a pause waits for one that is drawn.
    if (lastDrawn == Screen::Playing && gameState.windowWidth > 0 && gameState.windowHeight > 0) {
        changeScreen(ScreenEvent::SceneDrawn);
    }
    glfwSwapBuffers(window);
    gameState.framePasses.finished(FramePasses::Present);
}

void FrameLoop::pace(double frameStart) {
    if (extraFrameSeconds > 0.0) {
        clock.sleepFor(extraFrameSeconds);
    }
    // Where the driver does not wait for the monitor, the loop does, so no frame goes unseen.
    const double left = framePeriod - (clock.now() - frameStart);
    if (left > 0.0) {
        clock.sleepFor(left);
    }
}

void FrameLoop::run() {
    while (anotherFrameWanted(window)) {
        runFrame();
    }
}

} // namespace vessa::app
