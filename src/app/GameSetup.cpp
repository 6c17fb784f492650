// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/GameSetup.h"

#include "app/FieldSeed.h"
#include "app/FrameLoop.h"
#include "app/GameState.h"
#include "app/WorldPopulation.h"
#include "assets/ModelQueue.h"
#include "assets/PictureQueue.h"
#include "assets/Shader.h"
#include "assets/Texture.h"
#include "physics/PhysicsWorld.h"
#include "platform/Input.h"
#include "platform/SoundPlayer.h"
#include "render/FrameScratch.h"
#include "render/MeshLighting.h"
#include "render/PostProcessing.h"
#include "render/ScenePicture.h"
#include "render/SkyBox.h"
#include "render/TextRenderer.h"
#include "scene/Camera.h"
#include "scene/GameCameras.h"
#include "scene/Light.h"
#include "scene/Linked_Mesh.h"
#include "scene/Mesh.h"
#include "scene/Movable_Mesh.h"
#include "scene/PerspectiveProjection.h"

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

using vessa::scene::Camera;
using vessa::scene::PerspectiveProjection;
using vessa::assets::ModelQueue;
using vessa::assets::PictureQueue;
using vessa::assets::Shader;
using vessa::assets::Texture;
using vessa::physics::PhysicsWorld;
using vessa::render::MeshLighting;
using vessa::render::TextRenderer;

namespace vessa::app {

namespace {
using namespace vessa::scene::gameCameras;
const char* const kFirstSky = "SkyBox\\SkyBox_9";

// Cameras do not own their projection: both look through the one the game state holds.
std::unique_ptr<Camera> makeCamera(const glm::vec3& eyeOffset, const glm::vec3& targetOffset) {
    auto camera = std::make_unique<Camera>(glm::mat4(1.0f), gameState.cameraProjection.get(), gameState.input,
                                           eyeOffset, targetOffset);
    camera->windowWidth = gameState.windowWidth;
    camera->windowHeight = gameState.windowHeight;
    return camera;
}

// The window's title and callbacks, its size and content scale, and the basic GL state.
void setUpWindowAndGl(GLFWwindow* window) {
    glEnable(GL_DEPTH_TEST);
    if (window) {
        glfwSetWindowTitle(window, "Quendra");
    }
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    if (window) {
        glfwSetFramebufferSizeCallback(window, onFramebufferResize);
        // A full-window screen is drawn once; the window tells when it lost the picture.
        glfwSetWindowRefreshCallback(window, onWindowRefresh);
        glfwGetFramebufferSize(window, &gameState.windowWidth, &gameState.windowHeight);
        // Text grows with the monitor's content scale; the window may be moved to another monitor.
        glfwSetWindowContentScaleCallback(window, onContentScaleChange);
        float scaleX = 1.0f;
        glfwGetWindowContentScale(window, &scaleX, &gameState.contentScale);
    }
    glViewport(0, 0, gameState.windowWidth, gameState.windowHeight);
}

void createMeshProgram() {
    gameState.meshShader = std::make_unique<Shader>("data\\shaders\\vbo_vao.vert", "data\\shaders\\vbo_vao.frag");
    glUseProgram(gameState.meshShader->programHandle.id());
    gameState.mvpLocation = glGetUniformLocation(gameState.meshShader->programHandle.id(), "MVP");
    gameState.modelToWorldMatrixLocation =
        glGetUniformLocation(gameState.meshShader->programHandle.id(), "modelToWorldMatrix");
    gameState.eyePosLocation = glGetUniformLocation(gameState.meshShader->programHandle.id(), "eyePos");
}

void createScreenPictures() {
    // The screen pictures are shown only on request: they decode meanwhile on helper
    // threads and upload when first shown.
    const auto later = [](const char* path) { return std::make_unique<Texture>(path, Texture::Upload::OnFirstUse); };
    gameState.gameOverTexture = later("data\\veraschenHD_edited_blurmotion.png");
    gameState.helpTexture = later("data\\quendra_poster_helpscreen.png");
    gameState.narrowHelpTexture = later("data\\quendra_poster_helpscreen_narrow.png");
    gameState.infoTexture = later("data\\spacewaste.jpg");
}

void createWorld() {
    createWasteTemplates();
    gameState.fieldSeed = fieldSeedFromEnvironment();
    spawnWaste();
    createShip();
    createStation();
}

// The cameras follow the ship, and so do the light's lamps, which the mesh program is given.
void createCamerasAndLight() {
    gameState.cameraProjection = std::make_unique<PerspectiveProjection>(kFieldOfView, kNearPlane, kFarPlane);
    gameState.chaseCamera = makeCamera(kChaseEyeOffset, kChaseTargetOffset);
    gameState.cockpitCamera = makeCamera(kCockpitEyeOffset, kCockpitTargetOffset);
    gameState.currentCamera = gameState.chaseCamera.get();

    glUseProgram(gameState.meshShader->programHandle.id());
    gameState.light = std::make_unique<vessa::scene::Light>(gameState.ship.get());
    gameState.meshLighting = std::make_unique<MeshLighting>(*gameState.meshShader, *gameState.light);
    glUseProgram(0);
}

// Each sky box takes the sky-box program, made first.
void createSkyBoxes() {
    gameState.skyBoxShader = std::make_unique<Shader>("data\\shaders\\skybox.vert", "data\\shaders\\skybox.frag");
    glUseProgram(gameState.skyBoxShader->programHandle.id());
    // The first frame shows the first sky; the animation reaches the others seconds later.
    gameState.skyBox9 = std::make_unique<vessa::SkyBox>(kFirstSky, gameState.skyBoxShader.get());
    gameState.skyBox10 = std::make_unique<vessa::SkyBox>(
        "SkyBox\\SkyBox_10", gameState.skyBoxShader.get(), vessa::SkyBox::Load::OnFirstDraw);
    gameState.skyBox11 = std::make_unique<vessa::SkyBox>(
        "SkyBox\\SkyBox_11", gameState.skyBoxShader.get(), vessa::SkyBox::Load::OnFirstDraw);
    glUseProgram(0);
}

void startPlaying() {
    gameState.viewMatrix = gameState.currentCamera->modelMatrix;
    if (gameState.input) {
        gameState.input->setCursorPos(static_cast<double>(gameState.windowWidth / 2),
                                      static_cast<double>(gameState.windowHeight / 2));
    }
    gameState.backgroundSoundPath = "data\\soundSpace.wav";
    if (gameState.sound) {
        gameState.sound->playLooping(gameState.backgroundSoundPath);
    }
}

} // namespace

void prefetchGameData() {
    for (const std::string& model : populationModels()) {
        ModelQueue::prefetch(model);
    }
    vessa::SkyBox::prefetchPictures(kFirstSky, true);
}

// The order matters: the world's models need the mesh program and the ship's body the physics
// world; the post-processing quads and the one upload of all geometry come after the last model;
// the cameras and the light need the ship.
void initGame(GLFWwindow* window) {
    // Whatever the program did not queue at its start already (the queues skip what they have).
    prefetchGameData();
    gameState.physics = std::make_unique<PhysicsWorld>();
    setUpWindowAndGl(window);
    createMeshProgram();
    gameState.postProcessing.createTargets(gameState.windowWidth, gameState.windowHeight);
    createScreenPictures();
    createWorld();
    gameState.postProcessing.createEffects(*gameState.meshStores);
    // Every model is loaded by now; no mesh made later may add geometry.
    gameState.meshStores->uploadBuffers();
    createCamerasAndLight();
    createSkyBoxes();
    gameState.textRenderer = std::make_unique<TextRenderer>(
        gameState.windowWidth, gameState.windowHeight, gameState.contentScale);
    startPlaying();
}

void shutdownGame() {
    if (gameState.sound) {
        gameState.sound->stop();
    }

    releasePopulation();

    gameState.currentCamera = nullptr;
    gameState.chaseCamera.reset();
    gameState.cockpitCamera.reset();
    gameState.cameraProjection.reset();
    gameState.postProcessing.releaseEffects();

    gameState.skyBox9.reset();
    gameState.skyBox10.reset();
    gameState.skyBox11.reset();

    gameState.textRenderer.reset();

    gameState.gameOverTexture.reset();
    gameState.helpTexture.reset();
    gameState.narrowHelpTexture.reset();
    gameState.infoTexture.reset();
    gameState.scenePicture.reset();
    gameState.frameScratch.reset();

    gameState.meshLighting.reset();
    gameState.light.reset();

    gameState.meshShader.reset();
    gameState.skyBoxShader.reset();

    gameState.meshStores->clear();

    gameState.postProcessing.releaseTargets();
    ModelQueue::stop();
    PictureQueue::stop();
}

} // namespace vessa::app
