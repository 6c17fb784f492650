// SPDX-License-Identifier: GPL-3.0-or-later
// Whole frames against a real context: collection, culling, the far plane, wireframe and a minimised window.
#include "gl/RenderingFixture.h"

using namespace vessa::app;
using namespace vessa::render;
using namespace vessa::scene;

namespace {

using namespace quendra::test::rendering;

TEST_F(RenderingTest, TouchedWasteIsCollectedByTheRulesAndCountsOnlyAwayFromHome) {
    buildScene();
    GameState& g = state;
    struct {
        int distance;
        float lifeBefore;
        int countAfter;
        float lifeAfter;
    } const cases[] = {{0, 95.5f, 0, 95.5f}, {12, 95.5f, 1, 105.0f}, {-4, 20.9f, 1, 30.0f}};
    for (const auto& c : cases) {
        g.collectedCount = 0;
        g.distanceFromBasis = c.distance;
        g.ship->life = c.lifeBefore;
        Mesh* kept = spawn({0, 0, -20});
        Mesh* touched = spawn({2, 0, -20});
        btRigidBody* touchedBody = touched->rigidBody;
        touched->touched = true;
        const int objectsBefore = g.physics->dynamics().getNumCollisionObjects();

        drawGameFrame(state, 16);
        EXPECT_EQ(g.spawnedWaste.count(touched), 1u) << "drawing takes nothing out of the game";
        EXPECT_EQ(lastCulledCount(state), 0);
        collectTouchedWaste(state);

        EXPECT_EQ(g.spawnedWaste.count(touched), 0u);
        EXPECT_EQ(g.spawnedWaste.count(kept), 1u);
        EXPECT_EQ(g.physics->dynamics().getNumCollisionObjects(), objectsBefore - 1);
        const std::vector<btRigidBody*> bodies = g.physics->bodies();
        EXPECT_EQ(std::count(bodies.begin(), bodies.end(), touchedBody), 0);
        EXPECT_EQ(g.collectedCount, c.countAfter) << "distance " << c.distance;
        EXPECT_FLOAT_EQ(g.ship->life, c.lifeAfter) << "distance " << c.distance;
        // Clear the field at home, where nothing counts, for the next case.
        kept->touched = true;
        g.distanceFromBasis = 0;
        collectTouchedWaste(state);
        EXPECT_TRUE(g.spawnedWaste.empty());
        EXPECT_EQ(g.collectedCount, c.countAfter);
    }
    // Behind a full-window screen nothing is taken: the player sees the piece go when it closes.
    for (Screen screen : {Screen::GameOver, Screen::Help, Screen::Information}) {
        Mesh* touched = spawn({2, 0, -20});
        touched->touched = true;
        g.distanceFromBasis = 12;
        showScreen(g.screens, screen);
        collectTouchedWaste(state);
        EXPECT_EQ(g.spawnedWaste.count(touched), 1u);
        closeScreen(g.screens, screen);
        collectTouchedWaste(state);
        EXPECT_EQ(g.spawnedWaste.count(touched), 0u);
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(RenderingTest, CulledObjectsAreCountedOncePerGroup) {
    buildScene();
    GameState& g = state;
    // The station behind the camera, with its propeller and dish.
    g.station = std::make_unique<Mesh>(glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, 300)), g.meshShader.get(),
                                       *g.meshStores);
    g.stationPropeller = std::make_unique<vessa::scene::Linked_Mesh>(g.station->modelMatrix, g.station.get(), 0, 0, 0,
                                                                     g.meshShader.get(), *g.meshStores, &input);
    g.stationDish = std::make_unique<vessa::scene::Linked_Mesh>(g.station->modelMatrix, g.station.get(), 0, 0, 0,
                                                                g.meshShader.get(), *g.meshStores, &input);
    spawn({0, 0, -20});
    spawn({0, 0, 40});    // behind
    spawn({200, 0, -10}); // far to the right
    // The station's hull reaches 50 from its centre: beside the view it still shows.
    const glm::vec3 behind(0, 0, 300), beside(70, 0, -40);
    struct {
        bool culling;
        glm::vec3 station;
        int culled;
    } const cases[] = {{true, behind, 3}, {false, behind, 0}, {true, beside, 2}};
    for (const auto& c : cases) {
        g.frustumCullingOn = c.culling;
        g.station->modelMatrix = glm::translate(glm::mat4(1.0f), c.station);
        drawGameFrame(state, 16);
        EXPECT_EQ(lastCulledCount(state), c.culled) << "culling " << c.culling << " station at x " << c.station.x;
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Waste wholly beyond the projection's far plane is left undrawn, without counting as culled (the
// HUD's figure stays what the frustum test makes it); waste reaching in front of it is drawn,
// however far its centre lies, when the piece is large enough.
TEST_F(RenderingTest, OnlyWasteWhollyBeyondTheFarPlaneIsLeftUndrawn) {
    buildScene();
    GameState& g = state;
    g.bloomOn = g.lensFlareOn = false; // the scene straight into the window
    glUseProgram(g.meshShader->programHandle.id());
    glUniform3f(glGetUniformLocation(g.meshShader->programHandle.id(), "ambientlight"), 1.0f, 1.0f, 1.0f);
    glUseProgram(0);
    struct {
        const char* what;
        float distance;
        float scale;
        bool lit;
    } const cases[] = {{"a small piece just inside", kFarPlane - 20.0f, 1.0f, true},
                       {"a large piece whose centre lies beyond", kFarPlane + 20.0f, 40.0f, true},
                       {"a large piece wholly beyond", kFarPlane + 80.0f, 40.0f, false}};
    for (const auto& c : cases) {
        Mesh* piece = spawn({0.0f, 0.0f, -c.distance});
        // Tilted away from the eye, so that a large piece reaches over a range of depths.
        piece->modelMatrix =
            glm::scale(glm::rotate(piece->modelMatrix, glm::radians(45.0f), glm::vec3(1, 0, 0)), glm::vec3(c.scale));
        drawGameFrame(state, 16);
        // The middle of the window, clear of the HUD.
        std::vector<Rgba> pixels(200 * 200);
        glReadPixels(300, 200, 200, 200, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        const bool lit =
            std::any_of(pixels.begin(), pixels.end(), [](const Rgba& p) { return (p.r | p.g | p.b) != 0; });
        EXPECT_EQ(lit, c.lit) << c.what;
        EXPECT_EQ(lastCulledCount(state), 0) << c.what;
        g.physics->releaseBody(piece);
        g.spawnedWaste.erase(g.spawnedWaste.find(piece));
    }
}

// The wireframe switch draws as lines, straight into the window, and every frame sets it anew.
TEST_F(RenderingTest, WireframeDrawsStraightToTheWindow) {
    buildScene();
    GameState& g = state;
    struct {
        bool wireframe;
        bool bloom;
        bool flare;
        bool chain;
    } const cases[] = {{true, true, true, false}, {false, false, false, false}, {false, false, true, true}};
    for (const auto& c : cases) {
        g.wireframe = c.wireframe;
        g.bloomOn = c.bloom;
        g.lensFlareOn = c.flare;
        // Mark the off-screen scene and the window; a frame that skips the chain must
        // leave the mark in the scene texture and clear the window itself.
        glBindFramebuffer(GL_FRAMEBUFFER, state.postProcessing.targets().sceneTarget.id());
        glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glClearColor(0, 0, 0, 0);
        glPolygonMode(GL_FRONT_AND_BACK, c.wireframe ? GL_FILL : GL_LINE); // undone by the frame

        drawGameFrame(state, 16);

        GLint mode[2] = {};
        glGetIntegerv(GL_POLYGON_MODE, mode);
        EXPECT_EQ(mode[0], c.wireframe ? GL_LINE : GL_FILL);
        GLint framebuffer = -1;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
        EXPECT_EQ(framebuffer, 0);
        EXPECT_EQ(centreTexel(state.postProcessing.targets().sceneTexture.id()).b == 255, !c.chain)
            << "wireframe " << c.wireframe;
        EXPECT_EQ(readPixel(400, 300).r, 0) << "wireframe " << c.wireframe;
        EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(RenderingTest, MinimisedWindowDrawsNothingAndComesBack) {
    buildScene();
    GameState& g = state;
    g.distanceFromBasis = 30;
    // A frame at the real size first: the minimised frame's snapshot must keep what it made.
    FrameSnapshot frame;
    takeFrameSnapshot(g, TickPoses::now(g), 16, frame);
    drawSnapshot(frame, g);
    const glm::mat4 vpBefore = frame.view.viewProjection;
    Mesh* touched = spawn({0, 0, -20});
    touched->touched = true;
    glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(0, 0, 0, 0);
    g.windowWidth = 0;
    g.windowHeight = 0;
    g.textRenderer->screenWidth = 0;
    g.textRenderer->screenHeight = 0;

    takeFrameSnapshot(g, TickPoses::now(g), 16, frame);
    drawSnapshot(frame, g);

    // Checked while still minimised: what a frame derives from the window size (an aspect ratio
    // or a pixel size from 0 x 0 is NaN or infinite, and would stay until the next real frame),
    // and the life a collection pays out, which goes on while minimised.
    for (int i = 0; i < 16; ++i) {
        EXPECT_TRUE(std::isfinite(glm::value_ptr(frame.view.viewProjection)[i])) << "view-projection " << i;
    }
    for (const glm::vec4& plane : frame.view.frustum.planes) {
        for (int i = 0; i < 4; ++i) {
            EXPECT_TRUE(std::isfinite(plane[i])) << "frustum plane";
        }
    }
    GLfloat texel[2] = {};
    blurPixelSize(state, texel);
    EXPECT_TRUE(std::isfinite(texel[0]) && std::isfinite(texel[1])) << "blur texel";
    EXPECT_TRUE(std::isfinite(g.ship->life));
    EXPECT_EQ(readPixel(400, 300).g, 255) << "nothing may be drawn";
    EXPECT_EQ(frame.view.viewProjection, vpBefore);
    collectTouchedWaste(state); // the game's ticks go on while minimised
    EXPECT_TRUE(g.spawnedWaste.empty());
    EXPECT_EQ(g.collectedCount, 1);

    g.windowWidth = 800;
    g.windowHeight = 600;
    g.textRenderer->screenWidth = 800;
    g.textRenderer->screenHeight = 600;
    drawGameFrame(state, 16);
    EXPECT_EQ(readPixel(400, 300).g, 0) << "the picture comes back";
    EXPECT_GT(litPixels(800, 600), 200) << "with its HUD";
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

} // namespace
