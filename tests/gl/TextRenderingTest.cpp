// SPDX-License-Identifier: GPL-3.0-or-later
// Text against a real context: blocks, line breaks, and every screen's text inside windows of every common size.
#include "gl/RenderingFixture.h"

using namespace vessa::app;
using namespace vessa::render;

namespace {

using namespace quendra::test::rendering;

// Checks text against a real GL context, from the layout of glyph quads to the pixels they light.
// The tests put a TextRenderer into the shared state, call layoutText for positions or renderText
// for pixels, and compare the result with glyph metrics or with the box the layout promised. The
// renderer is stateful: loadGlyph replaces currentGlyph and setPixelSize decides which glyphs
// later calls use, so the order of these calls matters. Two tests also overwrite the renderer's
// window size, from which the layout then works.
TEST_F(RenderingTest, TextBlocksShiftAsAWholeByTheirWidestLine) {
    state.textRenderer = std::make_unique<TextRenderer>(state.windowWidth, state.windowHeight, state.contentScale);
    TextRenderer& r = *state.textRenderer;
    // Clip space is 2 wide across 800 pixels, so one pixel is 0.0025; the layout's widths and
    // positions are in these units.
    const float sx = 2.0f / 800.0f;
    const std::string text = "ab\nabcd\nabc";
    std::vector<GlyphQuad> quads;

    struct {
        TextAlign align;
        // The share of the widest line by which the whole block moves left: none, half or all of
        // it.
        float shiftInWidths;
    } const cases[] = {{Left, 0.0f}, {Center, 0.5f}, {Right, 1.0f}};
    for (const auto& c : cases) {
        const float widest = r.layoutText(text, 0.2f, 0.5f, c.align, quads);
        float abcd = 0.0f;
        for (char ch : std::string("abcd")) {
            r.loadGlyph(ch);
            // FreeType gives advances in 64ths of a pixel, so the shift by 6 leaves whole pixels.
            abcd += static_cast<float>(r.currentGlyph.advanceX >> 6) * sx;
        }
        EXPECT_FLOAT_EQ(widest, abcd);
        // Newlines make no quad: 2 + 4 + 3 letters are 9, and the lines begin at quads 0, 2 and 6.
        ASSERT_EQ(quads.size(), 9u);
        // Every line starts at the same pen position: the block moves, the lines don't.
        r.loadGlyph('a');
        // A quad begins at the pen plus the glyph's left bearing. All three lines start with 'a',
        // so one bearing serves for each of them.
        const float lineStart = 0.2f + static_cast<float>(r.currentGlyph.left) * sx - c.shiftInWidths * widest;
        for (size_t first : {0u, 2u, 6u}) {
            EXPECT_NEAR(quads[first].x0, lineStart, 1e-5f) << "alignment " << c.align << ", quad " << first;
        }
        EXPECT_GT(quads[2].y0, quads[6].y0 + 0.01f); // lines go downwards
    }
}

TEST_F(RenderingTest, NewlinesCacheTheLetterHPerPixelSize) {
    state.textRenderer = std::make_unique<TextRenderer>(state.windowWidth, state.windowHeight, state.contentScale);
    TextRenderer& r = *state.textRenderer;
    // Counts matching entries instead of looking for one, so a glyph cached twice for the same
    // size would show as 2.
    auto cached = [&r](char c, int size) {
        int n = 0;
        for (const Glyph& g : r.glyphCache) {
            n += g.character == c && g.pixelSize == size;
        }
        return n;
    };
    std::vector<GlyphQuad> quads;
    r.layoutText("ab", 0, 0, Left, quads);
    // No newline has been laid out yet, so nothing has needed the H; 30 is the size in use before
    // any setPixelSize call here.
    EXPECT_EQ(cached('H', 30), 0);
    r.layoutText("\nab\nba", 0, 0, Left, quads);
    EXPECT_EQ(cached('H', 30), 1);
    ASSERT_EQ(quads.size(), 4u);
    r.loadGlyph('H');
    // The line height comes from the H: its rows plus its top, in pixels, times 2/600 for clip
    // units. It must be worked out before 'a' is loaded, which replaces currentGlyph.
    const float lineHeight = static_cast<float>(r.currentGlyph.rows + r.currentGlyph.top) * (2.0f / 600.0f);
    r.loadGlyph('a');
    // A text that starts with a newline starts one line down.
    EXPECT_NEAR(quads[0].y0, -lineHeight + static_cast<float>(r.currentGlyph.top) * (2.0f / 600.0f), 1e-5f);

    // A new size adds entries beside the old ones: 'a' is afterwards cached once at 30 and once at
    // 45.
    r.setPixelSize(45);
    r.layoutText("a\nb", 0, 0, Left, quads);
    EXPECT_EQ(cached('H', 45), 1);
    EXPECT_EQ(cached('a', 30), 1);
    EXPECT_EQ(cached('a', 45), 1);
}

TEST_F(RenderingTest, EmptyTextDrawsNothingAndTextDrawsGlyphs) {
    state.textRenderer = std::make_unique<TextRenderer>(state.windowWidth, state.windowHeight, state.contentScale);
    // One clear serves both halves of the test, because the empty text must leave every pixel dark
    // for the text that follows.
    glClear(GL_COLOR_BUFFER_BIT);
    renderText(*state.textRenderer, "", -0.5f, 0.0f, Left);
    EXPECT_EQ(litPixels(800, 600), 0);
    // Starting at -1 keeps a query that writes nothing from passing as the expected 0.
    GLint vao = -1, buffer = -1, texture = -1;
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vao);
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &buffer);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
    EXPECT_EQ(vao, 0);
    EXPECT_EQ(buffer, 0);
    EXPECT_EQ(texture, 0);

    renderText(*state.textRenderer, "HHH", -0.5f, 0.0f, Left);
    EXPECT_GT(litPixels(800, 600), 200);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(RenderingTest, NoTextInAWindowWithoutArea) {
    state.textRenderer = std::make_unique<TextRenderer>(state.windowWidth, state.windowHeight, state.contentScale);
    TextRenderer& r = *state.textRenderer;
    // With no width or height, a scale of 2 / size has no finite value, so the layout must give
    // width 0 and no quads.
    r.screenWidth = 0;
    r.screenHeight = 0;
    std::vector<GlyphQuad> quads;
    EXPECT_EQ(r.layoutText("Life: 100\nabc", 0.98f, 0.95f, Right, quads), 0.0f);
    EXPECT_TRUE(quads.empty());
}

// Every block of every screen drawn in windows of the common sizes (an off-screen target of
// that size), the HUD with its longest figures: the letters on screen are where the layout
// says, wholly inside the window, so nothing of them is cut.
TEST_F(RenderingTest, ScreenTextIsDrawnWhollyInsideWindowsOfEveryCommonSize) {
    state.textRenderer = std::make_unique<TextRenderer>(state.windowWidth, state.windowHeight, state.contentScale);
    TextRenderer& r = *state.textRenderer;
    const struct {
        int width, height;
        float scale;
    } windows[] = {{1280, 720, 1.0f}, {1366, 768, 1.0f},  {1920, 1080, 1.0f}, {2560, 1440, 1.0f}, {3840, 2160, 1.0f},
                   {800, 600, 1.0f},  {3840, 2160, 2.0f}, {1024, 1024, 1.0f}, {1080, 1350, 1.0f}};
    for (const auto& w : windows) {
        SCOPED_TRACE(std::to_string(w.width) + "x" + std::to_string(w.height) + " at " + std::to_string(w.scale));
        GLuint texture = 0, target = 0;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        // One byte a pixel is enough to tell lit from dark. The null pointer reserves storage
        // without filling it; the clear before each block sets the contents.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, w.width, w.height, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
        glBindTexture(GL_TEXTURE_2D, 0);
        glGenFramebuffers(1, &target);
        glBindFramebuffer(GL_FRAMEBUFFER, target);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
        ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
        // Binding a framebuffer doesn't change the viewport, so it has to be set to the target's
        // size as well.
        glViewport(0, 0, w.width, w.height);
        r.screenWidth = w.width;
        r.screenHeight = w.height;
        r.contentScale = w.scale;
        // Asked for after the size and scale are set, since the places below must be those for
        // this window.
        hud::ScreenTextRoom& room = r.textRoom();
        const std::string status = hud::roomyStatusText();
        const std::string life = hud::roomyLifeText();
        const std::string score = hud::gameOverText(12);
        const hud::ScreenPlaces hudPlaces = room.hud(status, life);
        const hud::ScreenPlaces help = room.help(switchHelpText());
        const struct {
            const char* name;
            std::string text;
            hud::BlockPlace place;
        } blocks[] = {
            {"status", status, hudPlaces.blocks[0]},         {"life", life, hudPlaces.blocks[1]},
            {"help keys", switchHelpText(), help.blocks[0]}, {"help mouse", hud::helpMouseText(), help.blocks[1]},
            {"game over", score, room.gameOver(score)},
        };
        std::vector<unsigned char> pixels(static_cast<size_t>(w.width) * w.height);
        for (const auto& b : blocks) {
            SCOPED_TRACE(b.name);
            // Each block is drawn alone, so the extent measured below belongs to it and not to its
            // neighbours.
            glClear(GL_COLOR_BUFFER_BIT);
            // Every place carries its own pixel size, and the renderer keeps the last one set, so
            // it is set again for each block.
            r.setPixelSize(b.place.pixelSize);
            renderText(*state.textRenderer, b.text, b.place.x, b.place.y, b.place.alignment);
            // The default alignment of 4 would pad rows of 1366 bytes to 1368, which shifts the
            // rows and writes past the end of the buffer.
            glPixelStorei(GL_PACK_ALIGNMENT, 1);
            glReadPixels(0, 0, w.width, w.height, GL_RED, GL_UNSIGNED_BYTE, pixels.data());
            // An inside-out box that the first lit pixel turns into a real one; right and bottom
            // lie one past the last lit pixel. If nothing is lit, right stays -1.
            int left = w.width, right = -1, top = w.height, bottom = -1;
            for (int row = 0; row < w.height; ++row) {
                const unsigned char* line = pixels.data() + static_cast<size_t>(row) * w.width;
                for (int x = 0; x < w.width; ++x) {
                    if (line[x]) {
                        // Rows are read from the bottom up: in a window 600 high, row 599 is y 0.
                        const int y = w.height - 1 - row; // from the top, as the layout counts
                        left = std::min(left, x);
                        right = std::max(right, x + 1);
                        top = std::min(top, y);
                        bottom = std::max(bottom, y + 1);
                    }
                }
            }
            ASSERT_GE(right, 0) << "nothing drawn";
            // The letters lie in the layout's box (to a pixel of filtering) and off the edges.
            const hud::PixelBox& ink = b.place.ink;
            EXPECT_NEAR(left, ink.left, 1.0f);
            EXPECT_NEAR(right, ink.right, 1.0f);
            EXPECT_NEAR(top, ink.top, 1.0f);
            EXPECT_NEAR(bottom, ink.bottom, 1.0f);
            EXPECT_GT(left, 0);
            EXPECT_GT(top, 0);
            // As right is one past the last lit column, this keeps the last column dark: at width
            // 800 the letters may reach column 798.
            EXPECT_LT(right, w.width);
            EXPECT_LT(bottom, w.height);
        }
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &target);
        glDeleteTextures(1, &texture);
    }
    // GL keeps an error flag until it is asked for, so this one check covers all the window sizes.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

} // namespace
