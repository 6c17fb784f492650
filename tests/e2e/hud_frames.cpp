// SPDX-License-Identifier: GPL-3.0-or-later
// Renders real game frames with chosen HUD figures, for the end-to-end tests' HUD reader to be
// checked against: the game's own set-up and drawFrame, with the ship at random poses, waste
// moved right behind the HUD's figures, random sky, bloom, lens flare and transparency.
//
//   quendra_hud_frames WIDTH HEIGHT SEED HUD_FRAMES GAME_OVER_FRAMES
//
// Run from the build directory (the game's data tree) with a display. Writes to standard
// output, for each frame, one line of figures
//   frame hud life=L collected=C distance=D culled=N frametime=T blending=B bloom=B flare=B
//       statusplace=PIXELS:X:Y lifeplace=PIXELS:X:Y
//   frame gameover points=P cubes=C blending=B
// (one line; a place is where the game drew that block: its pixel size and pen start)
// followed by the frame as a binary PPM (P6), top row first, as the screen shows it.
#include "app/FrameDrawing.h"
#include "app/GameSetup.h"
#include "app/GameState.h"
#include "assets/Shader.h"
#include "render/FrameRenderer.h"
#include "render/HudText.h"
#include "render/ScreenTextRoom.h"
#include "render/TextRenderer.h"
#include "scene/Camera.h"
#include "scene/Light.h"
#include "scene/Linked_Mesh.h"
#include "scene/Mesh.h"
#include "scene/Movable_Mesh.h"
#include "scene/Projection.h"

#include <btBulletDynamicsCommon.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

using namespace vessa::app;
using namespace vessa::render;

namespace {

// Where the HUD's figures lie, as shares of the window (pen of the first figure, lines below).
const float figuresLeftX = 0.15f;
const float figuresRightX = 0.96f;
const float figureRowsY[3] = {0.04f, 0.08f, 0.125f};
// Waste moved behind the figures sits this far from the eye (world units) and this far apart.
const float nearestWaste = 3.0f;
const float farthestWaste = 40.0f;
const float wasteSpreadPixels = 60.0f;
// The ship is placed this far from the station at most.
const float fieldRadius = 150.0f;

std::mt19937 rng;

float uniform(float low, float high) {
    return std::uniform_real_distribution<float>(low, high)(rng);
}
int uniformInt(int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(rng);
}
bool coin(double p = 0.5) {
    return std::bernoulli_distribution(p)(rng);
}

// A figure of 1 to `most` digits, shorter ones as likely as longer ones.
int figure(int most) {
    const int digits = uniformInt(1, most);
    int low = 1;
    for (int i = 1; i < digits; ++i) {
        low *= 10;
    }
    return digits == 1 ? uniformInt(0, 9) : uniformInt(low, low * 10 - 1);
}

glm::mat4 randomRotation() {
    glm::mat4 m(1.0f);
    m = glm::rotate(m, uniform(0.0f, 6.2832f), glm::vec3(0.0f, 1.0f, 0.0f));
    m = glm::rotate(m, uniform(-1.5f, 1.5f), glm::vec3(1.0f, 0.0f, 0.0f));
    m = glm::rotate(m, uniform(-0.8f, 0.8f), glm::vec3(0.0f, 0.0f, 1.0f));
    return m;
}

void placeShip(GameState& g) {
    const glm::vec3 at = g.stationPosition + glm::vec3(uniform(-fieldRadius, fieldRadius),
                                                       uniform(-fieldRadius * 0.3f, fieldRadius * 0.3f),
                                                       uniform(-fieldRadius, fieldRadius));
    g.ship->modelMatrix = glm::translate(glm::mat4(1.0f), at) * randomRotation();
    if (g.ship->rigidBody && g.ship->rigidBody->getMotionState()) {
        btTransform pose;
        pose.setFromOpenGLMatrix(glm::value_ptr(g.ship->modelMatrix));
        g.ship->rigidBody->getMotionState()->setWorldTransform(pose);
        g.ship->rigidBody->setWorldTransform(pose);
    }
    g.currentCamera = (coin() ? g.chaseCamera : g.cockpitCamera).get();
    g.currentCamera->followShip(*g.ship);
    g.viewMatrix = g.currentCamera->modelMatrix;
    for (vessa::scene::Linked_Mesh* attachment : {g.arrow.get(), g.shipSpotlightMesh.get(), g.shipWindow.get(),
                                                  g.stationPropeller.get(), g.stationDish.get()}) {
        if (attachment) {
            attachment->update(uniform(0.0f, 2.0f));
        }
    }
    if (g.light && g.meshShader) {
        glUseProgram(g.meshShader->programHandle.id());
        g.light->update(0.0);
        glUseProgram(0);
    }
}

// Moves waste so that it lies behind the given window points (shares of width and height).
void wasteBehind(GameState& g, const std::vector<glm::vec2>& points) {
    const float aspect = static_cast<float>(g.windowWidth) / static_cast<float>(g.windowHeight);
    const glm::mat4 inverse = glm::inverse(g.currentCamera->projection->getProjectionMatrix(aspect) * g.viewMatrix);
    const glm::vec3 eye = g.currentCamera->position;
    auto piece = g.spawnedWaste.begin();
    for (const glm::vec2& point : points) {
        if (piece == g.spawnedWaste.end()) {
            return;
        }
        const float px = point.x + uniform(-wasteSpreadPixels, wasteSpreadPixels) / g.windowWidth;
        const float py = point.y + uniform(-wasteSpreadPixels, wasteSpreadPixels) / g.windowHeight;
        const glm::vec4 far = inverse * glm::vec4(2.0f * px - 1.0f, 1.0f - 2.0f * py, 1.0f, 1.0f);
        const glm::vec3 direction = glm::normalize(glm::vec3(far) / far.w - eye);
        const glm::vec3 at = eye + direction * uniform(nearestWaste, farthestWaste);
        piece->first->modelMatrix = glm::translate(glm::mat4(1.0f), at) * randomRotation();
        ++piece;
    }
}

void writeFrame(const GameState& g, const std::string& header) {
    const int w = g.windowWidth;
    const int h = g.windowHeight;
    std::vector<unsigned char> pixels(static_cast<size_t>(w) * h * 3);
    glFinish();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    std::printf("%s\nP6\n%d %d\n255\n", header.c_str(), w, h);
    for (int row = h - 1; row >= 0; --row) {
        std::fwrite(pixels.data() + static_cast<size_t>(row) * w * 3, 1, static_cast<size_t>(w) * 3, stdout);
    }
}

std::string placeText(const hud::BlockPlace& place) {
    char text[64];
    std::snprintf(text, sizeof text, "%d:%.9g:%.9g", place.pixelSize, static_cast<double>(place.x),
                  static_cast<double>(place.y));
    return text;
}

void drawHudFrame(GameState& g) {
    placeShip(g);
    std::vector<glm::vec2> points;
    for (float y : figureRowsY) {
        points.push_back({figuresRightX, y});
        points.push_back({figuresLeftX, y});
        points.push_back({figuresLeftX + 0.1f, y});
    }
    wasteBehind(g, points);
    g.bloomOn = coin(0.7);
    g.lensFlareOn = coin(0.5);
    g.transparencyOn = coin(0.8);
    g.frustumCullingOn = coin(0.8);
    g.skyBoxAnimationOn = true;
    g.skyBoxTimer = uniform(0.0f, 90.0f);
    g.ship->life = coin(0.1) ? -static_cast<float>(figure(3)) : static_cast<float>(figure(4)) + uniform(0.0f, 0.99f);
    g.collectedCount = figure(coin(0.7) ? 2 : 6);
    g.distanceFromBasis = coin(0.2) ? 0 : figure(coin(0.7) ? 3 : 7);
    const int frameTimeMs = figure(coin(0.7) ? 3 : 6);
    drawGameFrame(g, frameTimeMs);
    // The HUD keeps the size of the longest texts it has shown: asked again with this frame's
    // texts, the text room gives the places this frame was drawn at.
    const hud::ScreenPlaces& places =
        g.textRenderer->textRoom().hud(hud::statusText(lastCulledCount(g), frameTimeMs),
                                       hud::lifeText(g.ship->life, g.collectedCount, g.distanceFromBasis));
    char header[384];
    std::snprintf(header, sizeof header,
                  "frame hud life=%d collected=%d distance=%d culled=%d frametime=%d blending=%d bloom=%d flare=%d "
                  "statusplace=%s lifeplace=%s",
                  static_cast<int>(g.ship->life), g.collectedCount, g.distanceFromBasis, lastCulledCount(g),
                  frameTimeMs, g.transparencyOn ? 1 : 0, g.bloomOn ? 1 : 0, g.lensFlareOn ? 1 : 0,
                  placeText(places.blocks[0]).c_str(), placeText(places.blocks[1]).c_str());
    writeFrame(g, header);
}

void drawGameOverFrame(GameState& g) {
    g.screens.change(ScreenEvent::LifeOut);
    g.transparencyOn = coin(0.8);
    g.collectedCount = figure(5);
    drawGameFrame(g, 0);
    char header[128];
    std::snprintf(header, sizeof header, "frame gameover points=%d cubes=%d blending=%d", 100 * g.collectedCount,
                  g.collectedCount, g.transparencyOn ? 1 : 0);
    writeFrame(g, header);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 6) {
        std::fprintf(stderr, "usage: %s WIDTH HEIGHT SEED HUD_FRAMES GAME_OVER_FRAMES\n", argv[0]);
        return 2;
    }
    const int width = std::atoi(argv[1]);
    const int height = std::atoi(argv[2]);
    rng.seed(static_cast<unsigned>(std::atoi(argv[3])));
    // The waste field too comes from the seed: the same frames on every run.
    setenv("QUENDRA_SEED", argv[3], 1);
    const int hudFrames = std::atoi(argv[4]);
    const int gameOverFrames = std::atoi(argv[5]);

    if (!glfwInit()) {
        std::fprintf(stderr, "no GLFW\n");
        return 1;
    }
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    GLFWwindow* window = glfwCreateWindow(width, height, "quendra-hud-frames", nullptr, nullptr);
    if (!window) {
        std::fprintf(stderr, "no window\n");
        glfwTerminate();
        return 1;
    }
    glfwMakeContextCurrent(window);
    glewExperimental = GL_TRUE;
    if (glewInit() != GLEW_OK) {
        std::fprintf(stderr, "no GLEW\n");
        return 1;
    }
    glGetError();

    GameState game;
    initGame(game, window);
    for (int i = 0; i < hudFrames; ++i) {
        drawHudFrame(game);
    }
    for (int i = 0; i < gameOverFrames; ++i) {
        drawGameOverFrame(game);
    }
    std::fflush(stdout);
    shutdownGame(game);
    glfwDestroyWindow(window);
    glfwTerminate();
    return 0;
}
