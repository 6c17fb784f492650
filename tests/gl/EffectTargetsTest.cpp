// SPDX-License-Identifier: GPL-3.0-or-later
// The off-screen targets and the effect chain against a real context: their sizes, a resized window, and the mipmap chains.
#include "gl/RenderingFixture.h"

using namespace vessa;
using namespace vessa::app;
using namespace vessa::render;

namespace {

using namespace quendra::test::rendering;

// The window is 1366 wide because that does not divide by eight: 1366 / 8 = 170.75 is cut to 170
// texels, while 768 / 8 = 96 comes out even. One axis shows the rounding and the other the exact
// case.
TEST_F(RenderingTest, EffectTargetsAreAnEighthOfTheWindow) {
    state.windowWidth = 1366;
    state.windowHeight = 768;
    buildChain();
    EXPECT_EQ(textureSize(state.postProcessing.targets().sceneTexture.id()), glm::ivec2(1366, 768));
    for (GLuint t : effectTextures(state)) {
        EXPECT_EQ(textureSize(t), glm::ivec2(170, 96));
    }
    // Completeness is a property of the framebuffer bound at the time, so each one is bound in
    // turn and the window's framebuffer is bound again afterwards.
    for (GLuint fb : targetFramebuffers(state)) {
        glBindFramebuffer(GL_FRAMEBUFFER, fb);
        EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // A texel of the window's eighth, not of the truncated target.
    float pixelSize[2] = {0, 0};
    // The step is 8 / 1366 = 1 / 170.75, so it differs from one texel of the 170 wide texture,
    // which would be 1 / 170.
    blurPixelSize(state, pixelSize);
    EXPECT_FLOAT_EQ(pixelSize[0], 1.0f / 170.75f);
    EXPECT_FLOAT_EQ(pixelSize[1], 1.0f / 96.0f);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Integer division gives 5 / 8 = 0 and 3 / 8 = 0. A texture without width or height cannot be a
// complete attachment, so each side has to stop at one texel.
TEST_F(RenderingTest, AWindowUnderEightPixelsAtStartGetsCompleteEffectTargets) {
    state.windowWidth = 5;
    state.windowHeight = 3;
    // Only the targets are made here, with no effect programs, as sizes and completeness do not
    // depend on them.
    state.postProcessing.createTargets(state.windowWidth, state.windowHeight);
    for (GLuint t : effectTextures(state)) {
        EXPECT_EQ(textureSize(t), glm::ivec2(1, 1));
    }
    for (GLuint fb : targetFramebuffers(state)) {
        glBindFramebuffer(GL_FRAMEBUFFER, fb);
        EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(RenderingTest, EffectTargetsFollowAResizedWindowUnderTheSameNames) {
    buildScene();
    GameState& g = state;
    // Taken before the first resize and compared after the last, so a resize has to give the
    // existing objects new storage and keep their names.
    const std::vector<GLuint> names = targetNames(state);
    struct {
        int width;
        int height;
        // Expected effect size: each side divided by eight, rounded down and kept at one or more.
        // 300 / 8 = 37.5 gives 37, and 5 x 3 gives 1 x 1. The last case grows again from that
        // smallest size.
        glm::ivec2 small;
    } const cases[] = {{1366, 768, {170, 96}}, {400, 300, {50, 37}}, {5, 3, {1, 1}}, {800, 600, {100, 75}}};
    for (const auto& c : cases) {
        // The text renderer keeps its own copy of the window size. The resize callback is not
        // called here, so both copies are set by hand and must agree.
        g.windowWidth = g.textRenderer->screenWidth = c.width;
        g.windowHeight = g.textRenderer->screenHeight = c.height;

        // Nothing between the new size and the checks touches the targets except this frame, so
        // drawing it is what must bring them to the new size.
        drawGameFrame(state, 16);

        EXPECT_EQ(textureSize(state.postProcessing.targets().sceneTexture.id()), glm::ivec2(c.width, c.height));
        for (GLuint t : effectTextures(state)) {
            EXPECT_EQ(textureSize(t), c.small) << c.width << " x " << c.height;
        }
        for (GLuint fb : targetFramebuffers(state)) {
            glBindFramebuffer(GL_FRAMEBUFFER, fb);
            EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
        }
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        float pixelSize[2] = {0, 0};
        blurPixelSize(state, pixelSize);
        // The blur step is not held at the one-texel minimum: a window 5 wide gives 8 / 5 = 1.6,
        // though its target is 1 texel wide.
        EXPECT_FLOAT_EQ(pixelSize[0], 8.0f / static_cast<float>(c.width));
        EXPECT_FLOAT_EQ(pixelSize[1], 8.0f / static_cast<float>(c.height));
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << c.width << " x " << c.height;
    }
    EXPECT_EQ(targetNames(state), names);
}

TEST_F(RenderingTest, WithoutEffectsTheSceneFillsAResizedWindow) {
    buildScene();
    GameState& g = state;
    struct {
        const char* what;
        // The wireframe row keeps both effects switched on, so it covers wireframe drawing by
        // itself and not merely the effects being off.
        bool effects;
        bool wireframe;
    } const cases[] = {{"bloom and flare off", false, false}, {"wireframe", true, true}};
    for (const auto& c : cases) {
        g.bloomOn = g.lensFlareOn = c.effects;
        g.wireframe = c.wireframe;
        // The second size is smaller than the first, so a viewport left over from the frame before
        // would fail the check.
        for (const glm::ivec2& size : {glm::ivec2(800, 600), glm::ivec2(400, 300)}) {
            g.windowWidth = g.textRenderer->screenWidth = size.x;
            g.windowHeight = g.textRenderer->screenHeight = size.y;
            drawGameFrame(state, 16);
            GLint viewport[4] = {0, 0, 0, 0};
            glGetIntegerv(GL_VIEWPORT, viewport);
            EXPECT_EQ(glm::ivec4(viewport[0], viewport[1], viewport[2], viewport[3]), glm::ivec4(0, 0, size.x, size.y))
                << c.what;
        }
    }
}

TEST_F(RenderingTest, ChainAddsOnlyTheEffectsThatAreOn) {
    buildChain();
    // 0.66 * 255 = 168.3, which an eight-bit channel stores as 168.
    const int scene = 168; // 0.66: above the bright pass's threshold, far from saturation
    struct {
        bool bloom;
        bool flare;
    } const cases[] = {{false, true}, {true, false}, {true, true}};
    for (const auto& c : cases) {
        state.bloomOn = c.bloom;
        state.lensFlareOn = c.flare;
        // A flat scene in the off-screen target, and old content in the effect textures.
        glBindFramebuffer(GL_FRAMEBUFFER, state.postProcessing.targets().sceneTarget.id());
        glClearColor(0.66f, 0.66f, 0.66f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        const RenderTargets& t = state.postProcessing.targets();
        glBindFramebuffer(GL_FRAMEBUFFER, t.smallTarget.id());
        // The flare texture borrows the small framebuffer for one clear to zero, so a flare value
        // above zero later on must come from this run.
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.flareTexture.id(), 0);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        // Puts the downsample texture back, otherwise the chain would start with the flare texture
        // attached to the small framebuffer.
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.downsampleTexture.id(), 0);
        glBindFramebuffer(GL_FRAMEBUFFER, state.postProcessing.targets().sceneTarget.id());

        state.postProcessing.run(state.windowWidth, state.windowHeight, state.bloomOn, state.lensFlareOn,
                                 state.framePasses);

        // Starting from -1 keeps a query that wrote nothing from passing as the expected 0.
        GLint framebuffer = -1, program = -1;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
        glGetIntegerv(GL_CURRENT_PROGRAM, &program);
        EXPECT_EQ(framebuffer, 0);
        EXPECT_EQ(program, 0);
        EXPECT_FALSE(glIsEnabled(GL_BLEND));
        EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));

        // The scene is grey, so the green channel can stand for all three colours.
        const int out = readPixel(400, 300).g;
        const int small = centreTexel(state.postProcessing.targets().downsampleTexture.id()).g;
        // With the flare off its term is fixed at 0, whatever the texture holds.
        const int flare = c.flare ? centreTexel(state.postProcessing.targets().flareTexture.id()).g : 0;
        // The downsample texture has two meanings. With bloom it ends as the bloom image, expected
        // between 1 and 117; without bloom it still holds the shrunken scene, about 168.
        if (c.bloom) {
            EXPECT_LT(small, scene - 50) << "downsampleTexture should hold the bloom image";
            EXPECT_GT(small, 0);
        } else {
            EXPECT_TRUE(near(small, scene, 3)) << "downsampleTexture should keep the scene, got " << small;
        }
        if (c.flare) {
            EXPECT_GT(flare, 0);
        }
        // The effects are added to the scene. With bloom 30 and flare 10, say, the pixel should be
        // 168 + 30 + 10 = 208. Without bloom the downsample value must stay out of the sum, or the
        // scene would count twice. The tolerance of 4 takes up rounding.
        const int expected = scene + (c.bloom ? small : 0) + flare;
        EXPECT_TRUE(near(out, expected, 4))
            << "bloom " << c.bloom << " flare " << c.flare << ": got " << out << ", expected " << expected;
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// The chains of the scene and bright targets are drawn level by level by the game itself; they
// must be what OpenGL's generator makes, texel for texel, at the odd sizes the halving reaches too.
TEST_F(RenderingTest, TargetChainsAreTheGeneratorsOwn) {
    // Needed for its programs: the quad shader and screen quad used to draw the levels below come
    // from the effect chain.
    buildChain();
    RenderTargetMipmaps mipmaps;
    mipmaps.create();
    std::uint32_t seed = 11;
    for (const glm::ivec2& size : {glm::ivec2(240, 135), glm::ivec2(170, 96), glm::ivec2(100, 75), glm::ivec2(15, 7)}) {
        std::vector<unsigned char> texels(static_cast<size_t>(size.x * size.y * 4));
        for (unsigned char& byte : texels) {
            // A fixed seed gives the same texels on every run. The unsigned product wraps at 32
            // bits by definition, and the top byte is used because the low bits of such a
            // generator repeat quickly.
            seed = seed * 1664525u + 1013904223u;
            byte = static_cast<unsigned char>(seed >> 24);
        }
        GLuint drawn = 0, generated = 0;
        // Both textures get the same level 0. The loop ends with the second one bound, and the
        // generator call below relies on that to leave the first without generated levels.
        for (GLuint* texture : {&drawn, &generated}) {
            glGenTextures(1, texture);
            glBindTexture(GL_TEXTURE_2D, *texture);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        }
        glGenerateMipmap(GL_TEXTURE_2D);
        // Sets up the smaller levels of the drawn texture before build() fills them.
        RenderTargetMipmaps::allocateLevels(drawn, size.x, size.y);
        const EffectPrograms& effects = state.postProcessing.programs();
        mipmaps.build(drawn, size.x, size.y, *effects.quadShader, *effects.screenQuad);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        // Runs until both sides are 1, the shorter side waiting at 1: 15 x 7 goes to 7 x 3, 3 x 1
        // and 1 x 1, three levels.
        for (GLint level = 1, w = size.x, h = size.y; w > 1 || h > 1; ++level) {
            w = std::max(1, w / 2);
            h = std::max(1, h / 2);
            std::vector<unsigned char> mine(static_cast<size_t>(w * h * 4)), theirs(mine.size());
            glPixelStorei(GL_PACK_ALIGNMENT, 1);
            glBindTexture(GL_TEXTURE_2D, drawn);
            glGetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, mine.data());
            glBindTexture(GL_TEXTURE_2D, generated);
            glGetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, theirs.data());
            EXPECT_EQ(mine, theirs) << size.x << " x " << size.y << ", level " << level;
        }
        glBindTexture(GL_TEXTURE_2D, 0);
        glDeleteTextures(1, &drawn);
        glDeleteTextures(1, &generated);
    }
    mipmaps.release();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// The lens ramp's mipmap chain is made on the CPU; it must be what OpenGL's generator makes of the
// ramp, level for level, or the flare's colours would shift.
TEST_F(RenderingTest, TheLensRampsChainIsTheGeneratorsOwn) {
    std::vector<unsigned char> ramp(256 * 4);
    std::uint32_t seed = 3;
    for (unsigned char& byte : ramp) {
        seed = seed * 1664525u + 1013904223u;
        byte = static_cast<unsigned char>(seed >> 24);
    }
    FIBITMAP* bitmap = FreeImage_Allocate(256, 1, 32);
    std::copy(ramp.begin(), ramp.end(), FreeImage_GetScanLine(bitmap, 0));
    // The loader takes no path, so the ramp has to be in place under this name before the texture
    // is created.
    FreeImage_Save(FIF_PNG, bitmap, "data/lenscolor.png");
    FreeImage_Unload(bitmap);

    const gl::TextureName lensName = createLensColorTexture();
    const GLuint lens = lensName.id();
    const auto levelOf = [](GLuint texture, GLint level) {
        GLint width = 0;
        glBindTexture(GL_TEXTURE_2D, texture);
        // The width is asked for at each level so the buffer fits, from 256 texels at level 0 down
        // to 1 at level 8. The height is taken as 1 throughout.
        glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &width);
        std::vector<unsigned char> texels(static_cast<size_t>(width) * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
        return texels;
    };
    // The reference chain starts from what the lens texture really holds, not from the ramp array,
    // so channel order or conversion during loading cannot disturb the comparison.
    const std::vector<unsigned char> base = levelOf(lens, 0);
    GLuint generated = 0;
    glGenTextures(1, &generated);
    glBindTexture(GL_TEXTURE_2D, generated);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 256, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, base.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    // 256 is 2 to the power 8, so levels 1 to 8 run from 128 texels down to 1 and cover the whole
    // chain.
    for (GLint level = 1; level <= 8; ++level) {
        EXPECT_EQ(levelOf(lens, level), levelOf(generated, level)) << "level " << level;
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    glDeleteTextures(1, &generated);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

} // namespace
