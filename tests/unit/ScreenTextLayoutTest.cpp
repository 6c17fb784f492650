// Where the game's text blocks go at the common window sizes and content scales, measured
// with the game's font as FreeType renders it for the text renderer; no window needed.
#include "render/FontMetrics.h"
#include "render/HudText.h"
#include "render/ScreenTextLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using hud::BlockPlace;
using hud::PixelBox;
using hud::ScreenTextLayout;

namespace {

class ScreenTextLayoutTest : public ::testing::Test {
protected:
    FontMetrics font{"data/Playtime.otf"};

    ScreenTextLayout layout(int width, int height, float scale = 1.0f) {
        return hud::layoutScreenText(width, height, scale, font);
    }
};

// The blocks each screen shows together.
std::vector<std::vector<const BlockPlace*>> screensOf(const ScreenTextLayout& l) {
    return {{&l.status, &l.life}, {&l.helpKeys, &l.helpMouse}, {&l.gameOver}};
}

void expectInside(const PixelBox& ink, int width, int height, const char* what) {
    EXPECT_GE(ink.left, 1.0f) << what;
    EXPECT_GE(ink.top, 1.0f) << what;
    EXPECT_LE(ink.right, width - 1.0f) << what;
    EXPECT_LE(ink.bottom, height - 1.0f) << what;
}

} // namespace

TEST_F(ScreenTextLayoutTest, MeasuresTextAsTheRendererLaysItOut) {
    ASSERT_TRUE(font.ok());
    const TextExtent one = font.measure("Life: 100", 30);
    const TextExtent two = font.measure("Life: 100\nLife: 1000", 30);
    EXPECT_GT(one.widest, 100);
    EXPECT_GT(two.widest, one.widest);
    EXPECT_LT(one.inkTop, -15); // letters stand above the baseline
    EXPECT_GT(two.inkBottom, one.inkBottom + 30); // a second line below
    EXPECT_EQ(one.inkLeft, two.inkLeft);
    EXPECT_TRUE(font.measure("", 30).empty());
    EXPECT_TRUE(font.measure("   ", 30).empty());
    EXPECT_GT(font.measure("   ", 30).widest, 0);
    // Twice the pixels, about twice as wide.
    EXPECT_NEAR(font.measure("Life: 100", 60).widest, 2 * one.widest, 4);
}

TEST_F(ScreenTextLayoutTest, FullHdKeepsEveryBlockExactlyWhereItWas) {
    const ScreenTextLayout l = layout(1920, 1080);
    EXPECT_TRUE(l.fits);
    const struct {
        const BlockPlace& place;
        int pixels;
        float x, y;
    } cases[] = {
        {l.status, 30, hud::leftColumnX, hud::topRowY},   {l.life, 30, hud::rightColumnX, hud::topRowY},
        {l.helpKeys, 30, hud::leftColumnX, hud::topRowY}, {l.helpMouse, 30, hud::rightColumnX, hud::helpMouseY},
        {l.gameOver, 45, hud::gameOverX, hud::gameOverY},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.place.pixelSize, c.pixels);
        EXPECT_EQ(c.place.x, c.x);
        EXPECT_EQ(c.place.y, c.y);
    }
}

TEST_F(ScreenTextLayoutTest, EveryCommonScreenShowsAllItsTextWithoutOverlap) {
    const struct {
        int width, height;
        float scale;
        int hudPixels;      // the size the HUD and help texts must keep at least
        int gameOverPixels; // and the score lines
    } cases[] = {
        {1280, 720, 1.0f, 27, 36},  {1366, 768, 1.0f, 29, 40},  {1920, 1080, 1.0f, 30, 45},
        {2560, 1440, 1.0f, 30, 45}, {3840, 2160, 1.0f, 30, 45}, {1920, 1080, 1.25f, 34, 50},
        {2560, 1440, 1.5f, 40, 60}, {3840, 2160, 2.0f, 60, 90}, {800, 600, 1.0f, 22, 23},
        {1024, 1024, 1.0f, 30, 29},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " at " + std::to_string(c.scale));
        const ScreenTextLayout l = layout(c.width, c.height, c.scale);
        EXPECT_TRUE(l.fits);
        for (const auto& blocks : screensOf(l)) {
            for (std::size_t i = 0; i < blocks.size(); ++i) {
                expectInside(blocks[i]->ink, c.width, c.height, "block");
                for (std::size_t k = 0; k < i; ++k) {
                    EXPECT_FALSE(blocks[i]->ink.overlaps(blocks[k]->ink, 0.0f)) << "blocks " << k << " and " << i;
                }
                // The blocks of one screen keep one size.
                EXPECT_EQ(blocks[i]->pixelSize, blocks[0]->pixelSize);
            }
        }
        // Never larger than asked for, and shrunk no further than needed.
        const int hudWanted = static_cast<int>(30 * std::max(1.0f, c.scale) + 0.5f);
        const int gameOverWanted = static_cast<int>(45 * std::max(1.0f, c.scale) + 0.5f);
        for (const BlockPlace* p : {&l.status, &l.life, &l.helpKeys, &l.helpMouse}) {
            EXPECT_LE(p->pixelSize, hudWanted);
            EXPECT_GE(p->pixelSize, c.hudPixels);
        }
        EXPECT_LE(l.gameOver.pixelSize, gameOverWanted);
        EXPECT_GE(l.gameOver.pixelSize, c.gameOverPixels);
    }
}

TEST_F(ScreenTextLayoutTest, ContentScaleGrowsTextAndOnlyAboveOne) {
    const ScreenTextLayout one = layout(3840, 2160, 1.0f);
    const ScreenTextLayout two = layout(3840, 2160, 2.0f);
    EXPECT_EQ(one.status.pixelSize, 30);
    EXPECT_EQ(two.status.pixelSize, 60);
    EXPECT_EQ(two.gameOver.pixelSize, 90);
    // Twice the size in twice the pixels: the same places.
    EXPECT_EQ(two.life.x, one.life.x);
    EXPECT_EQ(two.helpMouse.y, one.helpMouse.y);
    const ScreenTextLayout small = layout(1920, 1080, 0.75f);
    EXPECT_EQ(small.status.pixelSize, 30);
    EXPECT_EQ(small.gameOver.pixelSize, 45);
}

TEST_F(ScreenTextLayoutTest, TopLinesMoveDownRatherThanLoseTheirTops) {
    // At 720 pixels the top blocks' pen 2.5 % below the edge would cut their first line.
    const ScreenTextLayout l = layout(1280, 720);
    EXPECT_EQ(l.status.pixelSize, 30);
    EXPECT_LT(l.status.y, hud::topRowY);
    EXPECT_EQ(l.status.x, hud::leftColumnX);
    EXPECT_EQ(l.status.y, l.life.y);
    // And the help lines under the mouse go below the key list instead of into it.
    EXPECT_LT(l.helpMouse.y, hud::helpMouseY);
}

TEST_F(ScreenTextLayoutTest, TinyAndEmptyWindowsStillGetAPlaceForEveryBlock) {
    for (const auto& size : {std::pair{320, 240}, std::pair{4, 4}, std::pair{0, 0}, std::pair{-5, 10}}) {
        const ScreenTextLayout l = layout(size.first, size.second);
        for (const auto& blocks : screensOf(l)) {
            for (const BlockPlace* p : blocks) {
                EXPECT_GT(p->pixelSize, 0);
                EXPECT_TRUE(std::isfinite(p->x) && std::isfinite(p->y));
            }
        }
        if (size.first < 100) {
            EXPECT_FALSE(l.fits);
        }
    }
}
