// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/FrameLoop.h"

#include "app/ContactsReportedTo.h"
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
#include <utility>

using vessa::render::finishDrawing;
using vessa::render::FramePasses;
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

void stepPhysics(GameState& state, double delta) {
    if (state.physics) {
        const ContactsReportedTo contacts(state);
        state.physics->dynamics().stepSimulation(static_cast<float>(delta), kMaxPhysicsSubSteps, kPhysicsSubStep);
    }
}
} // namespace

FrameParts gameFrameParts(GameState& state, InputHandler& input) {
    return FrameParts{
        [&state, &input] { input.processInput(state); },
        [&state](double delta) { stepPhysics(state, delta); },
        [&state](double delta) { updateGame(state, delta); },
        [&state](const scene::FrameSnapshot& frame) { drawSnapshot(frame, state); },
    };
}

FrameClock systemFrameClock() {
    return FrameClock{glfwGetTime, vessa::platform::waitBetweenFrames};
}

void onFramebufferResize(GameState& state, int width, int height) {
    // A minimised window reports 0 x 0; keeping the last real size spares every aspect
    // ratio and pixel-size division in the game a zero.
    if (width <= 0 || height <= 0) {
        return;
    }
    state.windowWidth = width;
    state.windowHeight = height;
    if (state.textRenderer) {
        state.textRenderer->screenWidth = width;
        state.textRenderer->screenHeight = height;
    }
    if (state.ship) {
        state.ship->windowWidth = width;
        state.ship->windowHeight = height;
    }
    for (vessa::scene::Camera* camera : {state.chaseCamera.get(), state.cockpitCamera.get()}) {
        if (camera) {
            camera->windowWidth = width;
            camera->windowHeight = height;
        }
    }
}

void onContentScaleChange(GameState& state, float, float scaleY) {
    // Text is sized by height; monitors scale both directions alike.
    state.contentScale = scaleY;
    if (state.textRenderer) {
        state.textRenderer->contentScale = scaleY;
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

bool anotherFrameWanted(const GameState& state, GLFWwindow* window) {
    // Ctrl+C and SIGTERM end the game as closing the window does.
    return state.running && !glfwWindowShouldClose(window) && !vessa::platform::quitSignalReceived();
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

FrameLoop::FrameLoop(GameState& state, GLFWwindow* window, double startTime, FrameParts parts, FrameClock clock,
                     double framePeriod)
    : state(state), window(window), parts(std::move(parts)), clock(clock),
      framePeriod(framePeriod > 0.0 ? framePeriod : displayFramePeriod(window)), previousTime(startTime) {}

void FrameLoop::framebufferResized(int width, int height) {
    redrawWanted = true;
    onFramebufferResize(state, width, height);
}

void FrameLoop::contentScaleChanged(float scaleX, float scaleY) {
    onContentScaleChange(state, scaleX, scaleY);
}

void FrameLoop::pictureLost() {
    redrawWanted = true;
}

bool FrameLoop::screenStandsDrawn() const {
    const Screen screen = state.screens.shown();
    return screen != Screen::Playing && screen == lastDrawn && !redrawWanted;
}

void FrameLoop::runFrame() {
    const double frameStart = clock.now();
    if (state.input) {
        state.input->beginFrame();
    }
    // A screen that stands drawn needs no frames: the loop sleeps until an event or the next tick.
    if (screenStandsDrawn()) {
        glfwWaitEventsTimeout(framePeriod);
    } else {
        glfwPollEvents();
    }
    const double delta = frameDelta(clock.now(), previousTime, state.useFrameTime);
    parts.processInput();
    state.framePasses.finished(FramePasses::Input);
    runTicks(ticks.advance(delta));
    drewLast = !screenStandsDrawn();
    if (drewLast) {
        drawAndPresent(delta);
    }
    state.skyBoxTimer = advanceSkyBoxTimer(state.skyBoxTimer, delta);
    uploadSkiesAhead(state);
    reportGlError(std::cout);
    pace(frameStart);
    state.framePasses.finished(FramePasses::Wait);
}

void FrameLoop::drawAhead() {
    takeSnapshot(0);
    parts.drawFrame(snapshot);
    finishDrawing();
}

void FrameLoop::runTicks(int count) {
    lastTicks = count;
    for (int i = 0; i < count; ++i) {
        poses.rememberPrevious(state);
        parts.stepPhysics(TickClock::kTickSeconds);
        state.framePasses.finished(FramePasses::Physics);
        parts.updateGame(TickClock::kTickSeconds);
        state.framePasses.finished(FramePasses::Rules);
        if (state.input) {
            state.input->endTick();
        }
    }
}

void FrameLoop::takeSnapshot(int frameTimeMs) {
    takeFrameSnapshot(state, poses.drawnAt(state, static_cast<float>(ticks.blend())), frameTimeMs, snapshot);
}

void FrameLoop::drawAndPresent(double delta) {
    // The screen as it was before the drawing: a paused scene turns into the help screen there.
    lastDrawn = state.screens.shown();
    redrawWanted = false;
    takeSnapshot(static_cast<int>(delta * 1000.0));
    parts.drawFrame(snapshot);
    // A minimised window draws no scene, so a pause waits for one that is drawn.
    if (lastDrawn == Screen::Playing && state.windowWidth > 0 && state.windowHeight > 0) {
        changeScreen(state, ScreenEvent::SceneDrawn);
    }
    glfwSwapBuffers(window);
    state.framePasses.finished(FramePasses::Present);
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
    while (anotherFrameWanted(state, window)) {
        runFrame();
    }
}

} // namespace vessa::app
