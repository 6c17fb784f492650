// SPDX-License-Identifier: GPL-3.0-or-later
// The sky box against a real context: its faces, its depth function, and the later skies' faces.
#include "gl/RenderingFixture.h"

using namespace vessa::app;
using namespace vessa::assets;

namespace {

using namespace quendra::test::rendering;

// The sky drawn looking straight at one of its faces: the window's centre pixel. The sky-box
// program must be current.
Rgba skyFacing(const vessa::render::RenderResources& resources, vessa::SkyBox& sky, const SkyFace& f) {
    const GLint mvp = glGetUniformLocation(resources.skyBoxShader->programHandle.id(), "MVP");
    const glm::mat4 projection = glm::perspective(glm::radians(kFieldOfView), 800.0f / 600.0f, kNearPlane, kFarPlane);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // With GL_LESS in force the sky at the far plane shows only if draw switches to GL_LEQUAL.
    glDepthFunc(GL_LESS);
    const glm::mat4 view = glm::lookAt(glm::vec3(0.0f), f.direction, f.up);
    glUniformMatrix4fv(mvp, 1, GL_FALSE, glm::value_ptr(projection * view));
    sky.draw();
    return readPixel(400, 300);
}

void useSkyBoxProgram(vessa::render::RenderResources& resources) {
    resources.skyBoxShader = std::make_unique<Shader>("data\\shaders\\skybox.vert", "data\\shaders\\skybox.frag");
    glUseProgram(resources.skyBoxShader->programHandle.id());
    glEnable(GL_DEPTH_TEST);
}

TEST_F(RenderingTest, SkyFacesAndRestoredDepthFunction) {
    GameState& g = state;
    useSkyBoxProgram(state);
    g.skyBox9 = std::make_unique<vessa::SkyBox>("SkyBox\\Test", g.skyBoxShader.get(), g.dataQueues->pictures);
    ASSERT_EQ(g.skyBox9->skyMeshes.size(), 1u);

    for (const SkyFace& f : skyFaces) {
        const Rgba p = skyFacing(state, *g.skyBox9, f);
        EXPECT_EQ(p.r, f.colour.r) << f.name;
        EXPECT_EQ(p.g, f.colour.g) << f.name;
        EXPECT_EQ(p.b, f.colour.b) << f.name;
        GLint depthFunc = 0, cullMode = 0;
        glGetIntegerv(GL_DEPTH_FUNC, &depthFunc);
        glGetIntegerv(GL_CULL_FACE_MODE, &cullMode);
        EXPECT_EQ(depthFunc, GL_LESS);
        EXPECT_EQ(cullMode, GL_BACK);

        // Whatever was drawn before, however far away, stays in front of the sky.
        glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
        glClearDepth(0.9999);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        g.skyBox9->draw();
        const Rgba behind = readPixel(400, 300);
        EXPECT_EQ(glm::ivec3(behind.r, behind.g, behind.b), glm::ivec3(0)) << f.name;
    }
    glClearDepth(1.0);
    glUseProgram(0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// A sky the animation shows later takes its faces between frames, one as each picture is ready
// once the first frame let the helpers decode it, and then shows what a sky made at once shows.
TEST_F(RenderingTest, ALaterSkyTakesItsFacesAheadOfItsFirstDraw) {
    useSkyBoxProgram(state);
    vessa::SkyBox sky("SkyBox\\Test", state.skyBoxShader.get(), state.dataQueues->pictures,
                      vessa::SkyBox::Load::OnFirstDraw);
    EXPECT_FALSE(sky.uploadAheadOfDraw()) << "later pictures wait for the first frame";
    state.dataQueues->pictures.allowLater();
    int faces = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (sky.waitsForPictures() && std::chrono::steady_clock::now() < deadline) {
        if (sky.uploadAheadOfDraw()) {
            ++faces;
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    EXPECT_EQ(faces, 6) << "one face a call";
    EXPECT_FALSE(sky.uploadAheadOfDraw()) << "a whole sky takes nothing more";
    for (const SkyFace& f : skyFaces) {
        const Rgba p = skyFacing(state, sky, f);
        EXPECT_EQ(glm::ivec3(p.r, p.g, p.b), glm::ivec3(f.colour.r, f.colour.g, f.colour.b)) << f.name;
    }
    glUseProgram(0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(RenderingTest, SkyFacesOfOtherDepthsThanTheFirstAreReadInTheirOwnLayout) {
    // A 32-bit first face, then 24-bit faces: each of those has three bytes a pixel.
    fs::create_directories("data/SkyBox/Mixed");
    for (const SkyFace& f : skyFaces) {
        writePicture(fs::path("data/SkyBox/Mixed") / (std::string(f.name) + ".png"), 8, 8, &f == &skyFaces[0] ? 32 : 24,
                     f.colour);
    }
    GLuint vao = 0, indexBuffer = 0, positionBuffer = 0;
    {
        vessa::SkyBox sky("SkyBox\\Mixed", state.skyBoxShader.get(), state.dataQueues->pictures);
        glBindTexture(GL_TEXTURE_CUBE_MAP, sky.cubeTexture.id());
        const GLenum targets[] = {GL_TEXTURE_CUBE_MAP_NEGATIVE_X, GL_TEXTURE_CUBE_MAP_POSITIVE_Y,
                                  GL_TEXTURE_CUBE_MAP_NEGATIVE_Y, GL_TEXTURE_CUBE_MAP_POSITIVE_Z,
                                  GL_TEXTURE_CUBE_MAP_NEGATIVE_Z};
        for (int i = 0; i < 5; ++i) {
            std::vector<Rgba> texels(64);
            glPixelStorei(GL_PACK_ALIGNMENT, 1);
            glGetTexImage(targets[i], 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
            const Colour& c = skyFaces[i + 1].colour;
            for (const Rgba& t : texels) {
                ASSERT_EQ(glm::ivec3(t.r, t.g, t.b), glm::ivec3(c.r, c.g, c.b)) << skyFaces[i + 1].name;
            }
        }
        glBindTexture(GL_TEXTURE_CUBE_MAP, 0);
        ASSERT_EQ(sky.skyMeshes.size(), 1u);
        vao = sky.skyMeshes[0].vao.id();
        indexBuffer = sky.skyMeshes[0].indexBuffer.id();
        positionBuffer = sky.skyMeshes[0].positionBuffer.id();
        EXPECT_TRUE(glIsVertexArray(vao) && glIsBuffer(indexBuffer) && glIsBuffer(positionBuffer));
    }
    // The sky box takes its vertex array and buffers with it.
    EXPECT_FALSE(glIsVertexArray(vao) || glIsBuffer(indexBuffer) || glIsBuffer(positionBuffer));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

} // namespace
