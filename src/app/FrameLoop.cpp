#include "app/FrameLoop.h"

#include "app/GameRules.h"
#include "app/GameState.h"
#include "app/InputHandler.h"
#include "platform/Input.h"
#include "platform/QuitSignals.h"
#include "render/FrameRenderer.h"
#include "render/TextRenderer.h"
#include "scene/Camera.h"
#include "scene/Movable_Mesh.h"

#include <cstdio>
#include <GL/glu.h>
#include <btBulletDynamicsCommon.h>

#include <iostream>

namespace {
// The physics advances by at most one fixed sub-step per frame, however long the frame was.
constexpr int kMaxPhysicsSubSteps = 1;
constexpr float kPhysicsSubStep = 1.0f / 60.0f;
// The sky box cycles through its pictures at this many timer units per second.
constexpr double kSkyBoxTimerRate = 20.0;
constexpr float kSkyBoxTimerWrap = 90.0f;

void stepPhysics(double delta) {
    if (gameState.dynamicsWorld) {
        gameState.dynamicsWorld->stepSimulation(static_cast<float>(delta), kMaxPhysicsSubSteps, kPhysicsSubStep);
    }
}
} // namespace

FrameParts gameFrameParts() {
    return FrameParts{processInput, stepPhysics, updateGame, drawFrame};
}

void onFramebufferResize(GLFWwindow*, int width, int height) {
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
    for (vessa::scene::Camera* camera : {gameState.chaseCamera, gameState.cockpitCamera}) {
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
    const double delta = useFrameTime ? now - previous : 1.0;
    previous = now;
    return delta;
}

float advanceSkyBoxTimer(float timer, double delta) {
    const auto next = static_cast<float>(timer + delta * kSkyBoxTimerRate);
    return next > kSkyBoxTimerWrap ? 0.0f : next;
}

std::string glErrorName(GLenum error) {
    // GLU names only the errors it knew of when it was built and gives null for the others
    // (GL_CONTEXT_LOST, say); streaming a null text would silence the console for good.
    if (const auto* name = reinterpret_cast<const char*>(gluErrorString(error))) {
        return name;
    }
    char unnamed[32];
    std::snprintf(unnamed, sizeof unnamed, "error 0x%04X", static_cast<unsigned>(error));
    return unnamed;
}

bool reportGlError(std::ostream& out) {
    const GLenum error = glGetError();
    if (error == GL_NO_ERROR) {
        return false;
    }
    out << "GL ERROR DETECTED!!!" << glErrorName(error) << std::endl;
    return true;
}

void runFrame(GLFWwindow* window, double& previousTime, const FrameParts& parts) {
    const double delta = frameDelta(glfwGetTime(), previousTime, gameState.useFrameTime);
    if (gameState.input) {
        gameState.input->beginFrame(); // taps polled from here on count for this frame
    }
    glfwPollEvents();
    parts.processInput();
    parts.stepPhysics(delta);
    parts.updateGame(delta);
    parts.drawFrame(static_cast<int>(delta * 1000.0));
    gameState.skyBoxTimer = advanceSkyBoxTimer(gameState.skyBoxTimer, delta);
    // The help and game-over screens are drawn straight into the front buffer.
    if (gameState.helpShown || gameState.gameOver) {
        glFlush();
    } else {
        glfwSwapBuffers(window);
    }
    reportGlError(std::cout);
}

bool anotherFrameWanted(GLFWwindow* window) {
    // Ctrl+C and SIGTERM end the game as closing the window does.
    return gameState.running && !glfwWindowShouldClose(window) && !vessa::platform::quitSignalReceived();
}

void runFrameLoop(GLFWwindow* window, double previousTime, const FrameParts& parts) {
    while (anotherFrameWanted(window)) {
        runFrame(window, previousTime, parts);
    }
}
