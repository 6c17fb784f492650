// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/GameSetup.h"

#include "app/FieldSeed.h"
#include "app/GameState.h"
#include "app/WorldPopulation.h"
#include "assets/DataQueues.h"
#include "assets/Shader.h"
#include "assets/Texture.h"
#include "physics/PhysicsWorld.h"
#include "platform/Input.h"
#include "platform/SoundPlayer.h"
#include "render/FrameScratch.h"
#include "render/MeshLighting.h"
#include "render/PipelineWarmUp.h"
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

using vessa::assets::Shader;
using vessa::assets::Texture;
using vessa::physics::PhysicsWorld;
using vessa::render::MeshLighting;
using vessa::render::PipelineWarmUp;
using vessa::render::TextRenderer;
using vessa::scene::Camera;
using vessa::scene::PerspectiveProjection;

namespace vessa::app {

namespace {
using namespace vessa::scene::gameCameras;
const char* const kFirstSky = "SkyBox\\SkyBox_9";

// Cameras do not own their projection: both look through the one the game state holds.
std::unique_ptr<Camera> makeCamera(const GameState& state, const glm::vec3& eyeOffset, const glm::vec3& targetOffset) {
    auto camera =
        std::make_unique<Camera>(glm::mat4(1.0f), state.cameraProjection.get(), state.input, eyeOffset, targetOffset);
    camera->windowWidth = state.windowWidth;
    camera->windowHeight = state.windowHeight;
    return camera;
}

// The window's title, its size and content scale, and the basic GL state. The frame loop hears
// of later changes of the size and the scale (the window may be moved to another monitor).
void setUpWindowAndGl(scene::ViewState& view, GLFWwindow* window) {
    glEnable(GL_DEPTH_TEST);
    if (window) {
        glfwSetWindowTitle(window, "Quendra");
    }
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    if (window) {
        glfwGetFramebufferSize(window, &view.windowWidth, &view.windowHeight);
        // Text grows with the monitor's content scale.
        float scaleX = 1.0f;
        glfwGetWindowContentScale(window, &scaleX, &view.contentScale);
    }
    glViewport(0, 0, view.windowWidth, view.windowHeight);
}

void createMeshProgram(GameState& state) {
    state.meshShader = std::make_unique<Shader>("data\\shaders\\vbo_vao.vert", "data\\shaders\\vbo_vao.frag");
    glUseProgram(state.meshShader->programHandle.id());
    state.mvpLocation = glGetUniformLocation(state.meshShader->programHandle.id(), "MVP");
    state.modelToWorldMatrixLocation = glGetUniformLocation(state.meshShader->programHandle.id(), "modelToWorldMatrix");
    state.eyePosLocation = glGetUniformLocation(state.meshShader->programHandle.id(), "eyePos");
}

void createScreenPictures(GameState& state) {
    // The screen pictures are shown only on request: they decode meanwhile on helper
    // threads and upload when first shown.
    const auto later = [&state](const char* path) {
        return std::make_unique<Texture>(path, state.dataQueues->pictures, Texture::Upload::OnFirstUse);
    };
    state.gameOverTexture = later("data\\veraschenHD_edited_blurmotion.png");
    state.helpTexture = later("data\\quendra_poster_helpscreen.png");
    state.narrowHelpTexture = later("data\\quendra_poster_helpscreen_narrow.png");
    state.infoTexture = later("data\\spacewaste.jpg");
}

void createWorld(GameState& state) {
    createWasteTemplates(state);
    state.fieldSeed = fieldSeedFromEnvironment();
    spawnWaste(state);
    createShip(state);
    createStation(state);
}

// The cameras follow the ship, and so do the light's lamps, which the mesh program is given.
void createCamerasAndLight(GameState& state) {
    state.cameraProjection = std::make_unique<PerspectiveProjection>(kFieldOfView, kNearPlane, kFarPlane);
    state.chaseCamera = makeCamera(state, kChaseEyeOffset, kChaseTargetOffset);
    state.cockpitCamera = makeCamera(state, kCockpitEyeOffset, kCockpitTargetOffset);
    state.currentCamera = state.chaseCamera.get();

    glUseProgram(state.meshShader->programHandle.id());
    state.light = std::make_unique<vessa::scene::Light>(state.ship.get());
    state.meshLighting = std::make_unique<MeshLighting>(*state.meshShader, *state.light);
    glUseProgram(0);
}

// Every program, and the text renderer with its own, before any picture is waited for.
void createPrograms(GameState& state) {
    createMeshProgram(state);
    state.postProcessing.createEffects(*state.meshStores);
    state.skyBoxShader = std::make_unique<Shader>("data\\shaders\\skybox.vert", "data\\shaders\\skybox.frag");
    state.textRenderer = std::make_unique<TextRenderer>(state.windowWidth, state.windowHeight, state.contentScale);
}

// Each sky box takes the sky-box program.
void createSkyBoxes(GameState& state) {
    glUseProgram(state.skyBoxShader->programHandle.id());
    // The first frame shows the first sky; the animation reaches the others seconds later.
    assets::PictureQueue& pictures = state.dataQueues->pictures;
    state.skyBox9 = std::make_unique<vessa::SkyBox>(kFirstSky, state.skyBoxShader.get(), pictures);
    state.skyBox10 = std::make_unique<vessa::SkyBox>("SkyBox\\SkyBox_10", state.skyBoxShader.get(), pictures,
                                                     vessa::SkyBox::Load::OnFirstDraw);
    state.skyBox11 = std::make_unique<vessa::SkyBox>("SkyBox\\SkyBox_11", state.skyBoxShader.get(), pictures,
                                                     vessa::SkyBox::Load::OnFirstDraw);
    glUseProgram(0);
}

void startPlaying(GameState& state) {
    state.viewMatrix = state.currentCamera->modelMatrix;
    if (state.input) {
        state.input->setCursorPos(static_cast<double>(state.windowWidth / 2),
                                  static_cast<double>(state.windowHeight / 2));
    }
    state.backgroundSoundPath = "data\\soundSpace.wav";
    if (state.sound) {
        state.sound->playLooping(state.backgroundSoundPath);
    }
}

} // namespace

void prefetchGameData(assets::DataQueues& queues) {
    for (const std::string& model : populationModels()) {
        queues.models.prefetch(model);
    }
    vessa::SkyBox::prefetchPictures(queues.pictures, kFirstSky, true);
}

// The order matters: the programs and the render targets come first, so that the pipelines are
// drawn once while the pictures and the models still decode (with Mesa's shader cache empty,
// building them takes a second and more); the world's models need the mesh program and the
// ship's body the physics world; the one upload of all geometry comes after the last model;
// the cameras and the light need the ship.
void initGame(GameState& state, GLFWwindow* window) {
    // Whatever the program did not queue at its start already (the queues skip what they have).
    prefetchGameData(*state.dataQueues);
    state.physics = std::make_unique<PhysicsWorld>();
    setUpWindowAndGl(state, window);
    state.postProcessing.createTargets(state.windowWidth, state.windowHeight);
    createPrograms(state);
    // The effects' quads, which the warm-up draws; the world's geometry goes up once it is loaded.
    state.meshStores->uploadBuffers();
    PipelineWarmUp().draw(state.postProcessing, *state.meshShader, *state.skyBoxShader, state.textRenderer.get(),
                          state.windowWidth, state.windowHeight);
    createScreenPictures(state);
    createWorld(state);
    // Every model is loaded by now; no mesh made later may add geometry.
    state.meshStores->uploadBuffers();
    createCamerasAndLight(state);
    createSkyBoxes(state);
    startPlaying(state);
}

void shutdownGame(GameState& state) {
    if (state.sound) {
        state.sound->stop();
    }

    releasePopulation(state);

    state.currentCamera = nullptr;
    state.chaseCamera.reset();
    state.cockpitCamera.reset();
    state.cameraProjection.reset();
    state.postProcessing.releaseEffects();

    state.skyBox9.reset();
    state.skyBox10.reset();
    state.skyBox11.reset();

    state.textRenderer.reset();

    state.gameOverTexture.reset();
    state.helpTexture.reset();
    state.narrowHelpTexture.reset();
    state.infoTexture.reset();
    state.scenePicture.reset();
    state.frameScratch.reset();

    state.meshLighting.reset();
    state.light.reset();

    state.meshShader.reset();
    state.skyBoxShader.reset();

    state.meshStores->clear();

    state.postProcessing.releaseTargets();
    state.dataQueues->models.stop();
    state.dataQueues->pictures.stop();
}

} // namespace vessa::app
