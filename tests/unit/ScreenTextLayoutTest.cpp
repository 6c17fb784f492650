// SPDX-License-Identifier: GPL-3.0-or-later
// Where the game's text blocks go at the common window sizes and content scales, measured
// with the game's font as FreeType renders it for the text renderer; no window needed.
#include "render/ScreenTextLayout.h"
#include "app/Switches.h"
#include "render/FontMetrics.h"
#include "render/HudText.h"
#include "render/ScreenTextRoom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

using namespace vessa::app;
using namespace vessa::render;
using namespace vessa::render::hud;

using hud::BlockPlace;
using hud::PixelBox;
using hud::ScreenTextLayout;

namespace {

class ScreenTextLayoutTest : public ::testing::Test {
protected:
    FontMetrics font{"data/Playtime.otf"};

    ScreenTextLayout layout(int width, int height, float scale = 1.0f) {
        return hud::layoutScreenText(width, height, scale, font, hud::roomyTexts(switchHelpText()));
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
    EXPECT_LT(one.inkTop, -15);                   // letters stand above the baseline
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
        {1280, 720, 1.0f, 27, 36},  {1366, 768, 1.0f, 29, 40},   {1920, 1080, 1.0f, 30, 45}, {2560, 1440, 1.0f, 30, 45},
        {3840, 2160, 1.0f, 30, 45}, {1920, 1080, 1.25f, 34, 50}, {2560, 1440, 1.5f, 40, 60}, {3840, 2160, 2.0f, 60, 90},
        {800, 600, 1.0f, 22, 23},   {1024, 1024, 1.0f, 30, 29},  {1440, 900, 1.0f, 30, 41},  {1536, 864, 1.0f, 30, 44},
        {1080, 1350, 1.0f, 30, 31},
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

// The score lines of a real game are shorter than the longest ones the screen picture leaves
// room for: they keep their 45 pixels wherever they fit, and shrink no further than they need.
TEST_F(ScreenTextLayoutTest, TextShrinksOnlyForTheTextItShows) {
    const struct {
        int width, height;
        int roomy;     // the score lines of 9999 pieces
        int scores[3]; // those of 0, 12 and 345 pieces
    } cases[] = {
        {1280, 720, 36, {42, 40, 38}}, {1366, 768, 40, {45, 42, 41}},  {1440, 900, 41, {45, 44, 43}},
        {1536, 864, 44, {45, 45, 45}}, {1920, 1080, 45, {45, 45, 45}},
    };
    const int counts[] = {0, 12, 345};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const hud::TextWindow window{c.width, c.height, 1.0f};
        EXPECT_EQ(hud::layoutGameOver(window, font, {hud::roomyGameOverText()}).blocks[0].pixelSize, c.roomy);
        for (int i = 0; i < 3; ++i) {
            const hud::ScreenPlaces score = hud::layoutGameOver(window, font, {hud::gameOverText(counts[i])});
            EXPECT_TRUE(score.fits);
            EXPECT_EQ(score.blocks[0].pixelSize, c.scores[i]) << counts[i] << " pieces";
            expectInside(score.blocks[0].ink, c.width, c.height, "score lines");
        }
        // The HUD's figures of a game keep its 30 pixels, and so do the longest it gives room for.
        for (const auto& texts : {std::pair{hud::statusText(7, 16), hud::lifeText(100.0f, 12, 345)},
                                  std::pair{hud::roomyStatusText(), hud::roomyLifeText()}}) {
            const hud::ScreenPlaces places = hud::layoutHud(window, font, {texts.first}, {texts.second});
            EXPECT_TRUE(places.fits);
            EXPECT_EQ(places.blocks[0].pixelSize, 30);
            EXPECT_EQ(places.blocks[1].pixelSize, 30);
        }
    }
}

// The HUD's figures change every frame; its letters must not jump from size to size with them.
TEST_F(ScreenTextLayoutTest, TheHudKeepsItsSizeUntilTheWindowChangesOrALongerTextComes) {
    const std::string status = hud::statusText(7, 16);
    const std::string life = hud::lifeText(100.0f, 12, 345);
    const std::string longStatus = hud::statusText(9999999, 9999999);
    const std::string longLife = hud::lifeText(-9999999.0f, 9999999, -9999999);
    const hud::TextWindow small{800, 600, 1.0f};
    // What each block's texts get on their own: the long ones need a smaller size there.
    const hud::ScreenPlaces ordinary = hud::layoutHud(small, font, {status}, {life});
    const hud::ScreenPlaces longest = hud::layoutHud(small, font, {longStatus}, {longLife});
    ASSERT_EQ(ordinary.blocks[0].pixelSize, 30);
    ASSERT_LT(longest.blocks[0].pixelSize, 30);

    const auto same = [](const hud::ScreenPlaces& a, const hud::ScreenPlaces& b) {
        for (std::size_t i = 0; i < 2; ++i) {
            if (a.blocks[i].pixelSize != b.blocks[i].pixelSize || a.blocks[i].x != b.blocks[i].x ||
                a.blocks[i].y != b.blocks[i].y) {
                return false;
            }
        }
        return true;
    };
    hud::ScreenTextRoom room(font);
    room.fitWindow(small);
    EXPECT_TRUE(same(room.hud(status, life), ordinary));
    EXPECT_TRUE(same(room.hud(hud::statusText(8, 17), hud::lifeText(99.5f, 12, 344)), ordinary))
        << "figures of the same length change nothing";
    // A long status fits beside the ordinary life block; with a long life block too, shown in
    // another frame, they need the size both long texts need.
    room.hud(longStatus, life);
    EXPECT_TRUE(same(room.hud(status, longLife), longest))
        << "each block keeps room for its own longest text, whichever frame showed it";
    EXPECT_TRUE(same(room.hud(status, life), longest)) << "shorter figures again: the size stays";

    room.fitWindow({1920, 1080, 1.0f});
    EXPECT_EQ(room.hud(status, life).blocks[0].pixelSize, 30);
    room.fitWindow(small);
    EXPECT_TRUE(same(room.hud(status, life), ordinary)) << "a changed window starts from the text shown";

    // The score lines have the size of the score they show, whatever was shown before.
    room.fitWindow({1440, 900, 1.0f});
    EXPECT_EQ(room.gameOver(hud::gameOverText(345)).pixelSize, 43);
    EXPECT_EQ(room.gameOver(hud::gameOverText(0)).pixelSize, 45);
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
