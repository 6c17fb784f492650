// SPDX-License-Identifier: GPL-3.0-or-later
// The pipeline warm-up against a real context: it draws without a GL error, leaves the state the
// frames count on as it found it, and the frame after it is the frame before it, pixel for pixel.
#include "gl/RenderingFixture.h"

#include "render/PipelineWarmUp.h"

using vessa::app::drawGameFrame;
using vessa::render::PipelineWarmUp;

namespace {

using namespace quendra::test::rendering;

// Draws one game frame, keeps its pixels, runs the warm-up, queries the GL state, then draws the
// frame again and compares. The scene and the window size come from the rendering fixture, and the
// kept pixels have to be read before the warm-up draws. Pixels are read as four bytes each, so
// rows need no padding and fit the vector exactly.
std::vector<Rgba> windowPixels(const GameState& g) {
    std::vector<Rgba> pixels(static_cast<size_t>(g.windowWidth * g.windowHeight));
    glReadPixels(0, 0, g.windowWidth, g.windowHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

// Counts a pixel once however many channels differ. It stops at the shorter vector, so both should
// come from the same window size.
int differingPixels(const std::vector<Rgba>& a, const std::vector<Rgba>& b) {
    int differing = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        differing += a[i].r != b[i].r || a[i].g != b[i].g || a[i].b != b[i].b || a[i].a != b[i].a;
    }
    return differing;
}

// A failed query leaves the value untouched, so it starts at -1, which none of the expected states
// equals.
GLint integer(GLenum name) {
    GLint value = -1;
    glGetIntegerv(name, &value);
    return value;
}

TEST_F(RenderingTest, TheWarmUpLeavesTheStateAndTheNextFrameAsTheyWere) {
    buildScene();
    GameState& g = state;
    // The fixture's buildScene does not create this program, and the warm-up call below
    // dereferences it.
    g.skyBoxShader = std::make_unique<Shader>("data\\shaders\\skybox.vert", "data\\shaders\\skybox.frag");
    spawn(glm::vec3(0.0f, 0.0f, -6.0f));
    drawGameFrame(g, 16);
    const std::vector<Rgba> before = windowPixels(g);
    ASSERT_GT(litPixels(g.windowWidth, g.windowHeight), 0) << "a frame that shows nothing proves nothing";

    PipelineWarmUp().draw(g.postProcessing, *g.meshShader, *g.skyBoxShader, g.textRenderer.get(), g.windowWidth,
                          g.windowHeight);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(glm::ivec4(viewport[0], viewport[1], viewport[2], viewport[3]),
              glm::ivec4(0, 0, g.windowWidth, g.windowHeight));
    EXPECT_EQ(integer(GL_FRAMEBUFFER_BINDING), 0);
    EXPECT_EQ(integer(GL_CURRENT_PROGRAM), 0);
    EXPECT_EQ(integer(GL_VERTEX_ARRAY_BINDING), 0);
    EXPECT_EQ(integer(GL_ACTIVE_TEXTURE), GL_TEXTURE0);
    EXPECT_EQ(integer(GL_DEPTH_FUNC), GL_LESS);
    EXPECT_EQ(integer(GL_BLEND_SRC_RGB), GL_ONE);
    EXPECT_EQ(integer(GL_BLEND_DST_RGB), GL_ZERO);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));

    // Same argument as the first frame, so the warm-up is the only thing that happened in between.
    drawGameFrame(g, 16);
    EXPECT_EQ(differingPixels(windowPixels(g), before), 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

} // namespace
