#include "app/InputHandler.h"

#include "app/GameRules.h"
#include "app/GameState.h"
#include "platform/Input.h"
#include "scene/Light.h"
#include "scene/Movable_Mesh.h"

namespace {

// A latched key acts once per press: on the first frame it is down.
bool pressed(int key) {
    const bool down = gameState.input->getKey(key) != 0;
    bool& latch = gameState.keyLatch[key];
    if (!down) {
        latch = false;
        return false;
    }
    if (latch) {
        return false;
    }
    latch = true;
    return true;
}

void centreCursor() {
    gameState.input->setCursorPos(gameState.windowWidth / 2, gameState.windowHeight / 2);
}

void stopShip(bool alsoPitch) {
    if (gameState.ship) {
        gameState.ship->speed = 0.0f;
        if (alsoPitch) {
            gameState.ship->pitchRate = 0.0f;
        }
    }
}

} // namespace

bool cursorWanted() {
    return gameState.gameOver || gameState.pauseRequested || gameState.helpShown || gameState.infoScreenShown;
}

void processInput() {
    vessa::platform::Input* input = gameState.input;
    gameState.running = input->getKey(GLFW_KEY_ESCAPE) == 0;

    if (gameState.gameOver && pressed(GLFW_KEY_ENTER)) {
        restartGame();
        input->setCursorVisible(cursorWanted());
        return;
    }

    if (pressed(GLFW_KEY_F1)) {
        gameState.pauseRequested = !gameState.pauseRequested;
        if (gameState.pauseRequested) {
            glDrawBuffer(GL_FRONT);
            stopShip(true);
        } else {
            gameState.helpShown = !gameState.helpShown;
            glDrawBuffer(GL_BACK);
            centreCursor();
        }
    }
    if (pressed(GLFW_KEY_F2)) {
        gameState.useFrameTime = !gameState.useFrameTime;
    }
    if (pressed(GLFW_KEY_F3)) {
        gameState.wireframe = !gameState.wireframe;
    }
    if (pressed(GLFW_KEY_F4)) {
        stopShip(false);
        gameState.infoScreenShown = !gameState.infoScreenShown;
        centreCursor();
    }
    if (pressed(GLFW_KEY_F8)) {
        gameState.frustumCullingOn = !gameState.frustumCullingOn;
    }
    if (pressed(GLFW_KEY_F9)) {
        gameState.transparencyOn = !gameState.transparencyOn;
    }
    if (pressed(GLFW_KEY_F10)) {
        gameState.skyBoxAnimationOn = !gameState.skyBoxAnimationOn;
    }
    if (pressed(GLFW_KEY_F)) {
        gameState.lensFlareOn = !gameState.lensFlareOn;
    }
    if (pressed(GLFW_KEY_B)) {
        gameState.bloomOn = !gameState.bloomOn;
    }
    if (pressed(GLFW_KEY_C)) {
        gameState.currentCamera =
            gameState.currentCamera == gameState.chaseCamera ? gameState.cockpitCamera : gameState.chaseCamera;
    }
    if (pressed(GLFW_KEY_L)) {
        gameState.spotLightsOn = !gameState.spotLightsOn;
        if (gameState.light) {
            gameState.light->setSpotLightsOn(gameState.spotLightsOn);
        }
    }

    glPolygonMode(GL_FRONT_AND_BACK, gameState.wireframe ? GL_LINE : GL_FILL);
    gameState.shipControl = input->getMouseButton(GLFW_MOUSE_BUTTON_RIGHT) == 0;
    input->setCursorVisible(cursorWanted());
}
