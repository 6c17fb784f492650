// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/FrameRenderer.h"

#include "app/GameState.h"
#include "app/Switches.h"
#include "assets/Shader.h"
#include "assets/Texture.h"
#include "render/FramePasses.h"
#include "render/HudText.h"
#include "render/PostProcessing.h"
#include "render/ScreenTextRoom.h"
#include "render/SkyBox.h"
#include "render/TextRenderer.h"
#include "render/WasteBatches.h"
#include "scene/Camera.h"
#include "scene/Frustum.h"
#include "scene/Linked_Mesh.h"
#include "scene/Mesh.h"
#include "scene/Movable_Mesh.h"
#include "scene/Projection.h"

#include <btBulletDynamicsCommon.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>

using vessa::scene::Mesh;

namespace {

// Frustum depth limit handed to the rebuild: it only moves the far plane behind the eye.
const float screenDepth = 149.9f;
// Bounding cubes per kind of object instead of per model.
const float wasteHalfSize = 3.0f;
const float shipHalfSize = 3.0f;
const float stationHalfSize = 50.0f;
// World units a piece must lie beyond the far plane, past its own size, before it is left out
// undrawn: clipping in single precision must not be able to let any of it back in.
const float farPlaneMargin = 1.0f;
// Sky animation: timer thresholds for the second and third picture set.
const float secondSkyFrom = 50.0f;
const float thirdSkyFrom = 75.0f;

// Characters the HUD blocks are given room for: far more than their longest lines with figures.
const std::size_t hudTextRoom = 160;
const float gameOverTextColor[4] = {1.0f, 0.8f, 0.3f, 1.0f};

int culledCount = 0;

void enableTransparency() {
    if (gameState.transparencyOn) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
}

void disableTransparency() {
    if (gameState.transparencyOn) {
        glDisable(GL_BLEND);
    }
}

void uploadMatrices(const glm::mat4& model, const glm::mat4& mvp) {
    glUniformMatrix4fv(gameState.modelToWorldMatrixLocation, 1, GL_FALSE, glm::value_ptr(model));
    glUniformMatrix4fv(gameState.mvpLocation, 1, GL_FALSE, glm::value_ptr(mvp));
}

// Uploads an object's matrices to the mesh program and draws `geometry` with them.
void drawObject(const glm::mat4& model, Mesh* geometry) {
    uploadMatrices(model, gameState.viewProjectionMatrix * model);
    geometry->draw();
}

void drawObject(Mesh* mesh) {
    if (mesh) {
        drawObject(mesh->modelMatrix, mesh);
    }
}

glm::vec3 positionOf(const Mesh* mesh) { return glm::vec3(mesh->modelMatrix[3]); }

bool maybeVisible(const Mesh* mesh, float halfSize) {
    return !gameState.frustumCullingOn || !gameState.frustum || gameState.frustum->checkCube(positionOf(mesh), halfSize);
}

// The projection's far plane as a world-space plane, its normal pointing back into the view and
// of unit length, so that it gives distances.
glm::vec4 farPlane(const glm::mat4& viewProjection) {
    const glm::vec4 plane(viewProjection[0][3] - viewProjection[0][2], viewProjection[1][3] - viewProjection[1][2],
                          viewProjection[2][3] - viewProjection[2][2], viewProjection[3][3] - viewProjection[3][2]);
    const float length = glm::length(glm::vec3(plane));
    return length > 0.0f ? plane / length : glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
}

// Wholly beyond the far plane: every triangle of it would be clipped away. The frustum test
// above does not see this (its far plane lies behind the eye), and the HUD counts only what
// that test culls, so pieces skipped here are not counted.
bool beyondFarPlane(const glm::vec4& plane, const glm::mat4& model, const Mesh* geometry) {
    const float scale = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                                  glm::length(glm::vec3(model[2]))});
    const float distance = glm::dot(glm::vec3(plane), glm::vec3(model[3])) + plane.w;
    return distance < -(geometry->boundingRadius * scale + farPlaneMargin);
}

// Draws the waste field, each piece with its template's model, unless culled. All the pieces
// of one model are drawn together.
void wastePass() {
    static WasteBatches batches;
    batches.clear(gameState.spawnedWaste.size());
    const glm::vec4 far = farPlane(gameState.viewProjectionMatrix);
    for (const auto& [object, geometry] : gameState.spawnedWaste) {
        if (!maybeVisible(object.get(), wasteHalfSize)) {
            ++culledCount;
        } else if (geometry && !beyondFarPlane(far, object->modelMatrix, geometry)) {
            batches.add(geometry, object->modelMatrix, gameState.viewProjectionMatrix * object->modelMatrix);
        }
    }
    batches.draw();
}

// Where the window's text goes; null without a text renderer.
hud::ScreenTextRoom* textRoom() {
    return gameState.textRenderer ? &gameState.textRenderer->textRoom() : nullptr;
}

// Draws a text block at its place and size in the window.
void drawTextBlock(const std::string& text, const hud::BlockPlace& place) {
    TextRenderer* r = gameState.textRenderer.get();
    if (r->fontPixelSize != place.pixelSize) {
        r->setPixelSize(place.pixelSize);
    }
    renderText(*r, text, place.x, place.y, place.alignment);
}

// A screen picture's name, uploaded the first time it is shown.
GLuint pictureName(Texture* picture) {
    if (!picture) {
        return 0;
    }
    picture->ensureUploaded();
    return picture->textureHandle.id();
}

void drawGameOverScreen() {
    GameState& g = gameState;
    if (g.textRenderer) {
        std::copy(gameOverTextColor, gameOverTextColor + 4, g.textRenderer->textColor);
    }
    enableTransparency();
    glDisable(GL_DEPTH_TEST);
    glUseProgram(effectPrograms().quadShader->programHandle.id());
    effectPrograms().screenQuad->drawWithTexture(pictureName(g.gameOverTexture.get()));
    disableTransparency();
    glUseProgram(0);
    if (hud::ScreenTextRoom* room = textRoom()) {
        const std::string score = hud::gameOverText(g.collectedCount);
        drawTextBlock(score, room->gameOver(score));
    }
}

void drawHelpScreen() {
    GameState& g = gameState;
    glUseProgram(effectPrograms().quadShader->programHandle.id());
    enableTransparency();
    glDisable(GL_DEPTH_TEST);
    const bool narrow = hud::narrowWindow(g.windowWidth, g.windowHeight);
    effectPrograms().screenQuad->drawWithTexture(pictureName((narrow ? g.narrowHelpTexture : g.helpTexture).get()));
    if (hud::ScreenTextRoom* room = textRoom()) {
        static const std::string keys = switchHelpText();
        const hud::ScreenPlaces& help = room->help(keys);
        drawTextBlock(keys, help.blocks[0]);
        drawTextBlock(hud::helpMouseText(), help.blocks[1]);
    }
    glUseProgram(0);
    disableTransparency();
}

void drawInfoScreen() {
    GameState& g = gameState;
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glUseProgram(effectPrograms().quadShader->programHandle.id());
    effectPrograms().screenQuad->drawWithTexture(pictureName(g.infoTexture.get()));
}

// Where the scene goes: with the effects on, into the scene target, which the composition
// later copies to the window whole (so the window needs no clear); without them straight into
// the window, which may have been resized since the last frame.
void prepareSceneTarget(bool postProcessing) {
    const GameState& g = gameState;
    if (!postProcessing) {
        glViewport(0, 0, g.windowWidth, g.windowHeight);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    fitRenderTargetsToWindow(g.windowWidth, g.windowHeight);
}

// The camera's view and projection for this frame, the frustum built from them, and the eye
// handed to the mesh program, which stays current.
void setUpView() {
    GameState& g = gameState;
    const float aspect = static_cast<float>(g.windowWidth) / static_cast<float>(g.windowHeight);
    const glm::mat4 projection = g.currentCamera->projection->getProjectionMatrix(aspect);
    g.viewProjectionMatrix = projection * g.viewMatrix;
    if (g.frustum) {
        g.frustum->constructFrustum(projection, g.viewMatrix, screenDepth);
    }

    glUseProgram(0);
    glUseProgram(g.meshShader->programHandle.id());
    const glm::vec3& eye = g.currentCamera->position;
    glUniform3f(g.eyePosLocation, eye.x, eye.y, eye.z);
}

void bindSceneTarget() {
    const GameState& g = gameState;
    glBindFramebuffer(GL_FRAMEBUFFER, renderTargets().sceneTarget.id());
    glViewport(0, 0, g.windowWidth, g.windowHeight);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// The station group and the ship group, each left out whole when the frustum culls it.
void stationAndShipPasses() {
    const GameState& g = gameState;
    if (g.station) {
        if (!maybeVisible(g.station.get(), stationHalfSize)) {
            ++culledCount; // the station, its propeller and its dish count as one
        } else {
            drawStationGroup();
        }
    }
    FramePasses::finished(FramePasses::Station);
    if (g.ship) {
        if (maybeVisible(g.ship.get(), shipHalfSize)) {
            drawShipGroup();
        } else {
            ++culledCount;
        }
    }
    FramePasses::finished(FramePasses::Ship);
}

// The ship's window, see-through, after the sky it shows.
void shipWindowPass() {
    const GameState& g = gameState;
    if (g.shipWindow) {
        glUseProgram(g.meshShader->programHandle.id());
        enableTransparency();
        drawObject(g.shipWindow.get());
        disableTransparency();
        glUseProgram(0);
    }
    FramePasses::finished(FramePasses::ShipWindow);
}

void hudPass(int frameTimeMs) {
    const GameState& g = gameState;
    enableTransparency();
    glDisable(GL_DEPTH_TEST);
    // Reused every frame, with room for the longest figures, so the HUD text costs no allocation.
    static std::string statusLines = std::string(hudTextRoom, ' ');
    static std::string lifeLines = std::string(hudTextRoom, ' ');
    hud::writeStatusText(statusLines, culledCount, frameTimeMs);
    hud::writeLifeText(lifeLines, g.ship ? g.ship->life : 0.0f, g.collectedCount, g.distanceFromBasis);
    if (hud::ScreenTextRoom* room = textRoom()) {
        const hud::ScreenPlaces& places = room->hud(statusLines, lifeLines);
        drawTextBlock(statusLines, places.blocks[0]);
        drawTextBlock(lifeLines, places.blocks[1]);
    }
    glEnable(GL_DEPTH_TEST);
    disableTransparency();
    glUseProgram(0);
    FramePasses::finished(FramePasses::Hud);
}

void drawScene(int frameTimeMs) {
    const GameState& g = gameState;
    const bool postProcessing = (g.bloomOn || g.lensFlareOn) && !g.wireframe;
    prepareSceneTarget(postProcessing);
    setUpView();

    culledCount = 0;
    if (postProcessing) {
        bindSceneTarget();
    }
    glEnable(GL_DEPTH_TEST);
    FramePasses::finished(FramePasses::SceneSetup);

    wastePass();
    FramePasses::finished(FramePasses::Waste);
    stationAndShipPasses();
    drawSkyBoxPass();
    FramePasses::finished(FramePasses::SkyBox);
    shipWindowPass();

    if (postProcessing) {
        runPostProcessing(g.windowWidth, g.windowHeight, g.bloomOn, g.lensFlareOn);
    }
    if (g.screens.pausing()) {
        return; // a paused frame has no HUD
    }
    hudPass(frameTimeMs);
}

} // namespace

void drawFrame(int frameTimeMs) {
    GameState& g = gameState;
    // A minimised window has a 0 x 0 framebuffer: there is nothing to draw into and no
    // aspect ratio.
    if (g.windowWidth <= 0 || g.windowHeight <= 0) {
        return;
    }
    // The full-window screens draw straight into the window, which may have been resized since
    // the last frame (the scene sets its own viewport).
    const Screen screen = g.screens.shown();
    if (screen != Screen::Playing) {
        glViewport(0, 0, g.windowWidth, g.windowHeight);
    }
    switch (screen) {
    case Screen::GameOver:
        drawGameOverScreen();
        break;
    case Screen::Help:
        drawHelpScreen();
        break;
    case Screen::Information:
        drawInfoScreen();
        break;
    case Screen::Playing:
        drawScene(frameTimeMs);
        break;
    }
}

void drawStationGroup() {
    GameState& g = gameState;
    drawObject(g.station.get());
    drawObject(g.stationPropeller.get());
    drawObject(g.stationDish.get());
}

void drawShipGroup() {
    GameState& g = gameState;
    // The ship is drawn where its body is; its lighting uses its own matrix.
    glm::mat4 bodyMatrix = g.ship->modelMatrix;
    if (g.ship->rigidBody && g.ship->rigidBody->getMotionState()) {
        btTransform transform;
        g.ship->rigidBody->getMotionState()->getWorldTransform(transform);
        transform.getOpenGLMatrix(glm::value_ptr(bodyMatrix));
    }
    uploadMatrices(g.ship->modelMatrix, g.viewProjectionMatrix * bodyMatrix);
    enableTransparency();
    g.ship->draw();
    drawObject(g.arrow.get());
    disableTransparency();
    drawObject(g.shipSpotlightMesh.get());
}

int skyInTurn(bool animationOn, float timer) {
    if (!animationOn || timer < secondSkyFrom) {
        return 0;
    }
    return timer < thirdSkyFrom ? 1 : 2;
}

vessa::SkyBox* chooseSkyBox() {
    const GameState& g = gameState;
    vessa::SkyBox* const skies[] = {g.skyBox9.get(), g.skyBox10.get(), g.skyBox11.get()};
    return skies[skyInTurn(g.skyBoxAnimationOn, g.skyBoxTimer)];
}

void drawSkyBoxPass() {
    GameState& g = gameState;
    if (!g.skyBoxShader) {
        return;
    }
    enableTransparency();
    glUseProgram(g.skyBoxShader->programHandle.id());
    const GLint mvpLocation = glGetUniformLocation(g.skyBoxShader->programHandle.id(), "MVP");
    // The sky moves with the eye, so it never comes nearer.
    const glm::mat4 model = glm::translate(glm::mat4(1.0f), g.currentCamera->position);
    const glm::mat4 mvp = g.viewProjectionMatrix * model;
    glUniformMatrix4fv(mvpLocation, 1, GL_FALSE, glm::value_ptr(mvp));
    if (vessa::SkyBox* sky = chooseSkyBox()) {
        sky->draw();
    }
    disableTransparency();
    glUseProgram(0);
}

int lastCulledCount() { return culledCount; }
