// SPDX-License-Identifier: GPL-3.0-or-later
// The picture of a frame stays what it was while the way it is drawn gets cheaper: a scene
// with textured waste, the effect chain and the HUD, and the text of the help and game-over
// screens, compared pixel by pixel with pictures taken from the renderer before those changes.
// tests/gl/update-pictures takes the pictures again (only after a change that is meant to alter
// the picture).
#include "support/GlContext.h"
#include "support/Screens.h"
#include "support/ScriptedInput.h"
#include "support/StoredPicture.h"

#include "app/FrameDrawing.h"
#include "app/GameState.h"
#include "app/Switches.h"
#include "assets/Shader.h"
#include "assets/Texture.h"
#include "physics/PhysicsWorld.h"
#include "render/FrameRenderer.h"
#include "render/HudText.h"
#include "render/PostProcessing.h"
#include "render/ScenePicture.h"
#include "render/TextRenderer.h"
#include "scene/Camera.h"
#include "scene/Mesh.h"
#include "scene/Movable_Mesh.h"
#include "scene/PerspectiveProjection.h"

#include <FreeImage.h>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <utility>
#include <vector>

using namespace vessa::app;
using namespace vessa::assets;
using namespace vessa::physics;
using namespace vessa::render;
using namespace vessa::scene;

namespace fs = std::filesystem;
using quendra::test::closeScreen;
using quendra::test::showScreen;
using vessa::scene::Mesh;

namespace {

const char* const fontSource = "/usr/share/texmf/fonts/opentype/public/tex-gyre/texgyreheros-bold.otf";
constexpr int kWidth = 800;
constexpr int kHeight = 600;

// A crate texture with fine detail and a few white patches, so mipmaps, bloom and flare all
// have something to do.
void writePattern(const fs::path& path) {
    constexpr int side = 128;
    FIBITMAP* bitmap = FreeImage_Allocate(side, side, 24);
    for (int y = 0; y < side; ++y) {
        BYTE* row = FreeImage_GetScanLine(bitmap, y);
        for (int x = 0; x < side; ++x) {
            BYTE* p = row + x * 3;
            const bool white = (x / 16 + y / 16) % 5 == 0;
            p[FI_RGBA_RED] = white ? 255 : static_cast<BYTE>((x * 7) ^ (y * 3));
            p[FI_RGBA_GREEN] = white ? 255 : static_cast<BYTE>(((x + y) % 8) * 30);
            p[FI_RGBA_BLUE] = white ? 255 : static_cast<BYTE>(y * 2);
        }
    }
    FreeImage_Save(FIF_PNG, bitmap, path.c_str());
    FreeImage_Unload(bitmap);
}

void writeLensRamp(const fs::path& path) {
    FIBITMAP* bitmap = FreeImage_Allocate(64, 1, 32);
    BYTE* row = FreeImage_GetScanLine(bitmap, 0);
    for (int x = 0; x < 64; ++x) {
        row[x * 4 + FI_RGBA_RED] = static_cast<BYTE>(x * 2);
        row[x * 4 + FI_RGBA_GREEN] = 40;
        row[x * 4 + FI_RGBA_BLUE] = static_cast<BYTE>(128 - x * 2);
        row[x * 4 + FI_RGBA_ALPHA] = 255;
    }
    FreeImage_Save(FIF_PNG, bitmap, path.c_str());
    FreeImage_Unload(bitmap);
}

void writeCrate(const fs::path& directory) {
    std::ofstream(directory / "crate.mtl") << "newmtl skin\nKd 1 1 1\nNs 20\nmap_Kd pattern.png\n";
    std::ofstream(directory / "crate.obj")
        << "mtllib crate.mtl\n"
           "v -1 -1 -1\nv 1 -1 -1\nv 1 1 -1\nv -1 1 -1\nv -1 -1 1\nv 1 -1 1\nv 1 1 1\nv -1 1 1\n"
           "vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\n"
           "vn 0 0 -1\nvn 0 0 1\nvn 0 -1 0\nvn 0 1 0\nvn -1 0 0\nvn 1 0 0\n"
           "usemtl skin\n"
           "f 1/1/1 4/4/1 3/3/1 2/2/1\nf 5/1/2 6/2/2 7/3/2 8/4/2\nf 1/1/3 2/2/3 6/3/3 5/4/3\n"
           "f 4/1/4 8/2/4 7/3/4 3/4/4\nf 1/1/5 5/2/5 8/3/5 4/4/5\nf 2/1/6 3/2/6 7/3/6 6/4/6\n";
}

using Pixels = std::vector<unsigned char>;

Pixels readWindow() {
    return quendra::test::readPicture(kWidth, kHeight, 4).pixels;
}

int differingPixels(const Pixels& a, const Pixels& b) {
    return quendra::test::compare({kWidth, kHeight, 4, a}, {kWidth, kHeight, 4, b}).count;
}

// Compares with the stored picture of that name (or stores it when asked to).
void expectPicture(const char* name, const Pixels& pixels) {
    quendra::test::expectStoredPicture(name, {kWidth, kHeight, 4, pixels});
}

class FramePictureTest : public quendra::test::GlTest {
protected:
    void setUpWithContext() override {
        const fs::path build = fs::current_path();
        char pattern[] = "/tmp/quendra-picture-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        fs::create_directories(root / "data" / "models");
        fs::copy(build / "data" / "shaders", root / "data" / "shaders", fs::copy_options::recursive);
        fs::copy_file(fontSource, root / "data" / "Playtime.otf");
        writePattern(root / "data" / "models" / "pattern.png");
        writeLensRamp(root / "data" / "lenscolor.png");
        writeCrate(root / "data" / "models");
        previous = build;
        fs::current_path(root);
        state.windowWidth = kWidth;
        state.windowHeight = kHeight;
        glViewport(0, 0, kWidth, kHeight);
        glClearColor(0, 0, 0, 0);
    }

    void tearDownWithContext() override {
        // The game state, which GlTest ends next, holds the rest.
        state.postProcessing.releaseEffects();
        state.postProcessing.releaseTargets();
        fs::current_path(previous);
        fs::remove_all(root);
    }

    enum class WithStation { No, Yes };

    // Crates near and far (the far ones read the smaller mipmap levels), lit, with the effect
    // chain and the HUD, seen from the origin along -z; if asked, a stretched crate as the station.
    void buildScene(WithStation withStation = WithStation::No) {
        GameState& g = state;
        g.physics = std::make_unique<PhysicsWorld>();
        g.meshShader = std::make_unique<Shader>("data\\shaders\\vbo_vao.vert", "data\\shaders\\vbo_vao.frag");
        const GLuint program = g.meshShader->programHandle.id();
        g.mvpLocation = glGetUniformLocation(program, "MVP");
        g.modelToWorldMatrixLocation = glGetUniformLocation(program, "modelToWorldMatrix");
        g.eyePosLocation = glGetUniformLocation(program, "eyePos");
        glUseProgram(program);
        glUniform3f(glGetUniformLocation(program, "ambientlight"), 0.5f, 0.5f, 0.5f);
        glUniform3f(glGetUniformLocation(program, "lights[0].position"), 3.0f, 5.0f, 2.0f);
        glUniform3f(glGetUniformLocation(program, "lights[0].lightColor"), 1.0f, 0.9f, 0.8f);
        glUniform1f(glGetUniformLocation(program, "lights[0].fConstantAtt"), 1.0f);
        glUniform1i(glGetUniformLocation(program, "spotLightsOn"), 0);
        glUseProgram(0);

        g.wasteTemplates.push_back(std::make_unique<Mesh>(glm::mat4(1.0f), g.meshShader.get(), *g.meshStores));
        crate = g.wasteTemplates.back().get();
        crate->loadModel("data\\models\\crate.obj");
        const glm::vec3 places[] = {{0.0f, -0.5f, -4.0f},
                                    {2.5f, 1.0f, -9.0f},
                                    {-3.0f, -1.0f, -20.0f},
                                    {1.0f, 2.0f, -45.0f},
                                    {-6.0f, 3.0f, -80.0f}};
        for (const glm::vec3& at : places) {
            const glm::mat4 model = glm::rotate(glm::translate(glm::mat4(1.0f), at), glm::radians(35.0f + at.z),
                                                glm::normalize(glm::vec3(1.0f, 1.0f, 0.3f)));
            g.spawnedWaste.emplace(std::make_unique<Mesh>(model, g.meshShader.get(), *g.meshStores), crate);
        }
        if (withStation == WithStation::Yes) {
            const glm::mat4 place = glm::translate(glm::mat4(1.0f), glm::vec3(1.5f, 0.0f, -7.0f));
            g.station = std::make_unique<Mesh>(glm::rotate(glm::scale(place, glm::vec3(2.5f, 1.0f, 1.5f)),
                                                           glm::radians(25.0f), glm::vec3(0.0f, 1.0f, 0.3f)),
                                               g.meshShader.get(), *g.meshStores);
            g.station->loadModel("data\\models\\crate.obj");
        }
        state.postProcessing.createTargets(state.windowWidth, state.windowHeight);
        state.postProcessing.createEffects(*state.meshStores);
        state.meshStores->uploadBuffers();

        g.cameraProjection = std::make_unique<vessa::scene::PerspectiveProjection>(60.0f, 0.1f, 500.0f);
        g.chaseCamera = std::make_unique<vessa::scene::Camera>(glm::mat4(1.0f), g.cameraProjection.get(), &input,
                                                               glm::vec3(0.0f), glm::vec3(0.0f));
        g.currentCamera = g.chaseCamera.get();
        g.currentCamera->position = glm::vec3(0.0f);
        g.viewMatrix = glm::mat4(1.0f);
        g.textRenderer = std::make_unique<TextRenderer>(state.windowWidth, state.windowHeight, state.contentScale);
        g.ship =
            std::make_unique<vessa::scene::Movable_Mesh>(glm::mat4(1.0f), g.meshShader.get(), *g.meshStores, &input);
        g.ship->life = 87.0f;
        g.collectedCount = 3;
        g.distanceFromBasis = 42;
    }

    // The game's own full-window pictures, from the build's data.
    void loadScreenPictures() {
        const fs::path build = previous / "data";
        for (const char* picture :
             {"quendra_poster_helpscreen.png", "veraschenHD_edited_blurmotion.png", "spacewaste.jpg"}) {
            fs::copy_file(build / picture, root / "data" / picture);
        }
        GameState& g = state;
        g.helpTexture = std::make_unique<Texture>("data\\quendra_poster_helpscreen.png", g.dataQueues->pictures);
        g.gameOverTexture =
            std::make_unique<Texture>("data\\veraschenHD_edited_blurmotion.png", g.dataQueues->pictures);
        g.infoTexture = std::make_unique<Texture>("data\\spacewaste.jpg", g.dataQueues->pictures);
    }

    fs::path root;
    fs::path previous;
    quendra::test::ScriptedInput input;
    Mesh* crate = nullptr; // the game state's waste template
};

// Both effects, each alone, and none (the scene straight into the window).
TEST_F(FramePictureTest, SceneWithEffectsAndHudIsUnchanged) {
    buildScene();
    struct {
        bool bloom;
        bool flare;
        const char* picture;
    } const cases[] = {{true, true, "scene-with-effects"},
                       {true, false, "scene-with-bloom"},
                       {false, true, "scene-with-flare"},
                       {false, false, "scene-without-effects"}};
    for (const auto& c : cases) {
        state.bloomOn = c.bloom;
        state.lensFlareOn = c.flare;
        // The second frame draws with the targets as every later frame finds them.
        drawGameFrame(state, 16);
        drawGameFrame(state, 16);
        expectPicture(c.picture, readWindow());
    }
}

// A mesh drawn on its own (the station, with the same crate model) beside the waste drawn all
// at once: both ways of drawing meet in one depth buffer, the station in front of some crates and
// behind others.
TEST_F(FramePictureTest, MeshesDrawnAloneAndTogetherAreUnchanged) {
    buildScene(WithStation::Yes);
    drawGameFrame(state, 16);
    drawGameFrame(state, 16);
    expectPicture("scene-with-station", readWindow());
}

// The composition reads the scene texel for texel and enlarges the effect images: it must give
// what drawing the scene and blending the two effect quads onto it gives, on a scene whose
// every pixel differs from its neighbours (any filtering of the scene, or a misplaced texel,
// shows) and whose scattered bright pixels light the effects.
TEST_F(FramePictureTest, CompositionGivesWhatTheBlendedQuadsGive) {
    buildScene();
    GameState& g = state;
    Pixels noise(static_cast<size_t>(kWidth * kHeight * 4));
    std::mt19937 random(20);
    for (std::size_t i = 0; i < noise.size(); i += 4) {
        const bool bright = random() % 12 == 0;
        for (std::size_t c = 0; c < 3; ++c) {
            noise[i + c] = static_cast<unsigned char>(bright ? 255 - random() % 40 : random() % 160);
        }
        noise[i + 3] = 255;
    }
    const RenderTargets& t = state.postProcessing.targets();
    const EffectPrograms& p = state.postProcessing.programs();
    // The chain's composition, and then, from the effect images it left, the scene quad with
    // the effect quads blended on top.
    const auto composeBothWays = [&]() {
        glBindTexture(GL_TEXTURE_2D, t.sceneTexture.id());
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, noise.data());
        glBindTexture(GL_TEXTURE_2D, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, t.sceneTarget.id());
        state.postProcessing.run(state.windowWidth, state.windowHeight, state.bloomOn, state.lensFlareOn,
                                 state.framePasses);
        const Pixels onePass = readWindow();
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glUseProgram(p.quadShader->programHandle.id());
        p.screenQuad->drawWithTexture(t.sceneTexture.id());
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE);
        if (g.bloomOn) {
            p.screenQuad->drawWithTexture(t.downsampleTexture.id());
        }
        if (g.lensFlareOn) {
            p.screenQuad->drawWithTexture(t.flareTexture.id());
        }
        glDisable(GL_BLEND);
        glUseProgram(0);
        return std::make_pair(onePass, readWindow());
    };
    for (const bool bloom : {true, false}) {
        for (const bool flare : {true, false}) {
            g.bloomOn = bloom;
            g.lensFlareOn = flare;
            const auto [composed, blended] = composeBothWays();
            EXPECT_EQ(differingPixels(composed, blended), 0) << "bloom " << bloom << ", flare " << flare;
        }
    }
}

// Every glyph of the help and game-over texts, at both sizes, blended over a grey picture:
// each glyph keeps its own filtering at its edges and its quad's place.
TEST_F(FramePictureTest, ScreenTextIsUnchanged) {
    state.textRenderer = std::make_unique<TextRenderer>(state.windowWidth, state.windowHeight, state.contentScale);
    TextRenderer& r = *state.textRenderer;
    glClearColor(0.3f, 0.35f, 0.4f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    renderText(*state.textRenderer, switchHelpText(), hud::leftColumnX, hud::topRowY, Left);
    renderText(*state.textRenderer, hud::helpMouseText(), hud::rightColumnX, hud::helpMouseY, Right);
    r.setPixelSize(45);
    r.textColor[0] = 1.0f;
    r.textColor[1] = 0.8f;
    r.textColor[2] = 0.3f;
    renderText(*state.textRenderer, hud::gameOverText(7), hud::gameOverX, hud::gameOverY, Center);
    // Half-pixel pen positions: the glyphs land between pixels.
    r.setPixelSize(30);
    renderText(*state.textRenderer, "Life: 99\nCollected waste: 12", 0.10125f, 0.30125f, Left);
    glDisable(GL_BLEND);
    expectPicture("screen-text", readWindow());
}

// The full-window screens stand drawn once now; each must look as it did after a second of being
// drawn again every frame over the last picture of the scene.
TEST_F(FramePictureTest, AScreenDrawnOnceLooksAsOneDrawnOverAndOver) {
    buildScene();
    GameState& g = state;
    loadScreenPictures();
    for (Screen screen : {Screen::Help, Screen::GameOver, Screen::Information}) {
        drawGameFrame(state, 16); // the scene the screen is drawn over
        showScreen(g.screens, screen);
        drawGameFrame(state, 16);
        const Pixels once = readWindow();
        for (int frame = 0; frame < 15; ++frame) {
            drawGameFrame(state, 16);
        }
        const Pixels often = readWindow();
        closeScreen(g.screens, screen);
        EXPECT_EQ(differingPixels(once, often), 0);
    }
}

// The help and game-over screens are drawn over the scene the window showed last: the paused
// scene, or the last scene of a life. Whatever the back buffer holds after a swap, the screen
// must look as one drawn straight over that scene.
TEST_F(FramePictureTest, AScreenOverTheKeptSceneLooksAsOneOverTheSceneItself) {
    buildScene();
    GameState& g = state;
    loadScreenPictures();
    for (const bool wireframe : {false, true}) {
        g.wireframe = wireframe;
        glPolygonMode(GL_FRONT_AND_BACK, wireframe ? GL_LINE : GL_FILL);
        for (Screen screen : {Screen::Help, Screen::GameOver}) {
            if (screen == Screen::Help) {
                g.screens.change(ScreenEvent::HelpPressed);
                drawGameFrame(state, 16);
                g.screens.change(ScreenEvent::SceneDrawn);
            } else {
                g.ship->life = 0.5f;
                drawGameFrame(state, 16);
                g.screens.change(ScreenEvent::LifeOut);
            }
            ASSERT_EQ(g.screens.shown(), screen);
            drawGameFrame(state, 16);
            const Pixels overTheScene = readWindow();
            glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT);
            glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
            drawGameFrame(state, 16);
            EXPECT_EQ(differingPixels(overTheScene, readWindow()), 0) << "wireframe " << wireframe;
            closeScreen(g.screens, screen);
        }
    }
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
}

} // namespace
