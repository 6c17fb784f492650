// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/ScreenTextLayout.h"

#include "render/HudText.h"

#include <algorithm>
#include <cmath>

namespace vessa::render::hud {

namespace {
const int hudPixels = 30;
const int gameOverPixels = 45;
// Below this the letters no longer read; a window too small for it gets its text cut.
const int smallestPixels = 8;
// Room kept between letters and the window's edge, and between two blocks, as shares of the
// pixel size. At 1920 x 1080 every block is farther from the edges than this.
const float edgeMarginShare = 0.125f;
const float blockGapShare = 0.5f;
// Figures of the longest texts: more digits than a game ever shows.
const int roomyCulled = 9999;
const int roomyFrameTimeMs = 99999;
const float roomyLife = -9999.0f;
const int roomyCollected = 9999;
const int roomyDistance = -99999;
// Counts of collected waste whose score lines are each of another length (the points have two
// digits more than the count, but for 0), up to the roomy one. The font's digits all have one
// width, so these stand for every count.
const int gameOverCountsOfEachLength[] = {0, 1, 10, 100, roomyCollected};

// A block before placing: the texts it must make room for and where it would like to stand.
struct BlockWish {
    BlockTextView texts;
    float x;
    float y;
    TextAlign alignment;
};
using BlockWishes = FixedList<BlockWish, kMostBlocksPerScreen>;

float alignmentShift(TextAlign alignment, int widest) {
    if (alignment == Center) {
        return static_cast<float>(widest) * 0.5f;
    }
    return alignment == Right ? static_cast<float>(widest) : 0.0f;
}

PixelBox moved(const PixelBox& box, float dx, float dy) {
    return PixelBox{box.left + dx, box.top + dy, box.right + dx, box.bottom + dy};
}

// Where the letters of every text of a block lie around its pen, at one pixel size.
PixelBox blockInk(const BlockWish& wish, int pixels, TextMeasure& measure) {
    PixelBox ink;
    bool first = true;
    for (const std::string& text : wish.texts) {
        const PixelBox one = alignedInk(measure, text, pixels, wish.alignment);
        ink = first ? one : ink.joined(one);
        first = false;
    }
    return ink;
}

// How far (in whole pixels) a span must move to lie between low and high; `fits` false when
// it is longer than that room.
float moveInto(float first, float last, float low, float high, bool& fits) {
    if (last - first > high - low) {
        fits = false;
    }
    if (first < low) {
        return std::ceil(low - first);
    }
    if (last > high) {
        return -std::ceil(last - high);
    }
    return 0.0f;
}

// Places the blocks of one screen at one pixel size; `fits` false when they do not all fit.
ScreenPlaces placeScreen(const BlockWishes& wishes, int pixels, const TextWindow& window, TextMeasure& measure) {
    const float w = static_cast<float>(window.width);
    const float h = static_cast<float>(window.height);
    const float margin = std::round(static_cast<float>(pixels) * edgeMarginShare);
    const float gap = std::round(static_cast<float>(pixels) * blockGapShare);
    ScreenPlaces screen;
    for (std::size_t i = 0; i < wishes.size(); ++i) {
        const BlockWish& wish = wishes[i];
        const PixelBox aroundPen = blockInk(wish, pixels, measure);
        BlockPlace place;
        place.pixelSize = pixels;
        place.alignment = wish.alignment;
        place.x = wish.x;
        place.y = wish.y;
        // The pen in window pixels, as the renderer turns the coordinates into pixels.
        const float penX = (wish.x + 1.0f) * w * 0.5f;
        const float penY = (1.0f - wish.y) * h * 0.5f;
        PixelBox ink = moved(aroundPen, penX, penY);
        float dx = moveInto(ink.left, ink.right, margin, w - margin, screen.fits);
        float dy = moveInto(ink.top, ink.bottom, margin, h - margin, screen.fits);
        ink = moved(aroundPen, penX + dx, penY + dy);
        // A block that meets one placed before it goes below it when it was meant to be lower;
        // side by side, there is no way round.
        for (std::size_t k = 0; k < i; ++k) {
            const BlockPlace& earlier = screen.blocks[k];
            if (!ink.overlaps(earlier.ink, gap)) {
                continue;
            }
            if (wish.y >= wishes[k].y) {
                screen.fits = false;
                continue;
            }
            dy += std::ceil(earlier.ink.bottom + gap - ink.top);
            ink = moved(aroundPen, penX + dx, penY + dy);
            if (ink.bottom > h - margin) {
                screen.fits = false;
            }
        }
        // Unmoved blocks keep their coordinates exactly.
        if (dx != 0.0f) {
            place.x = (penX + dx) * 2.0f / w - 1.0f;
        }
        if (dy != 0.0f) {
            place.y = 1.0f - (penY + dy) * 2.0f / h;
        }
        place.ink = ink;
        screen.blocks.push_back(place);
    }
    return screen;
}

// The largest pixel size up to `wanted` at which the screen's blocks fit, and their places.
ScreenPlaces layoutOneScreen(const BlockWishes& wishes, int wanted, int mostPixels, const TextWindow& window,
                             TextMeasure& measure) {
    if (mostPixels > 0) {
        wanted = std::min(wanted, mostPixels);
    }
    if (window.width <= 0 || window.height <= 0) {
        // No pixels to fit anything into: the blocks keep their places.
        ScreenPlaces screen;
        screen.fits = false;
        for (const BlockWish& wish : wishes) {
            screen.blocks.push_back(BlockPlace{wanted, wish.x, wish.y, wish.alignment, PixelBox{}});
        }
        return screen;
    }
    for (int pixels = wanted; pixels > smallestPixels; --pixels) {
        ScreenPlaces screen = placeScreen(wishes, pixels, window, measure);
        if (screen.fits) {
            return screen;
        }
    }
    return placeScreen(wishes, std::min(wanted, smallestPixels), window, measure);
}

int scaled(int pixels, float contentScale) {
    return static_cast<int>(std::lround(static_cast<float>(pixels) * std::max(1.0f, contentScale)));
}

} // namespace

bool PixelBox::overlaps(const PixelBox& other, float gap) const {
    return left < other.right + gap && other.left < right + gap && top < other.bottom + gap && other.top < bottom + gap;
}

bool PixelBox::contains(const PixelBox& other) const {
    return left <= other.left && top <= other.top && right >= other.right && bottom >= other.bottom;
}

PixelBox PixelBox::joined(const PixelBox& other) const {
    return PixelBox{std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
                    std::max(bottom, other.bottom)};
}

int hudPixelSize(float contentScale) {
    return scaled(hudPixels, contentScale);
}
int gameOverPixelSize(float contentScale) {
    return scaled(gameOverPixels, contentScale);
}

PixelBox alignedInk(TextMeasure& measure, const std::string& text, int pixelSize, TextAlign alignment) {
    const TextExtent extent = measure.measure(text, pixelSize);
    const float left = -alignmentShift(alignment, extent.widest);
    return PixelBox{left + static_cast<float>(extent.inkLeft), static_cast<float>(extent.inkTop),
                    left + static_cast<float>(extent.inkRight), static_cast<float>(extent.inkBottom)};
}

ScreenPlaces layoutHud(const TextWindow& window, TextMeasure& measure, BlockTextView status, BlockTextView life,
                       int mostPixels) {
    return layoutOneScreen(
        {{status, leftColumnX, topRowY, leftColumnAlignment}, {life, rightColumnX, topRowY, rightColumnAlignment}},
        hudPixelSize(window.contentScale), mostPixels, window, measure);
}

ScreenPlaces layoutHelp(const TextWindow& window, TextMeasure& measure, const std::string& keysText) {
    static const std::string mouse = helpMouseText();
    return layoutOneScreen({{keysText, leftColumnX, topRowY, leftColumnAlignment},
                            {mouse, rightColumnX, helpMouseY, rightColumnAlignment}},
                           hudPixelSize(window.contentScale), 0, window, measure);
}

ScreenPlaces layoutGameOver(const TextWindow& window, TextMeasure& measure, BlockTextView lines, int mostPixels) {
    return layoutOneScreen({{lines, gameOverX, gameOverY, gameOverAlignment}}, gameOverPixelSize(window.contentScale),
                           mostPixels, window, measure);
}

std::string roomyStatusText() {
    return statusText(roomyCulled, roomyFrameTimeMs);
}
std::string roomyLifeText() {
    return lifeText(roomyLife, roomyCollected, roomyDistance);
}
std::string roomyGameOverText() {
    return gameOverText(roomyCollected);
}

ScreenTexts roomyTexts(const std::string& helpKeys) {
    return ScreenTexts{helpKeys, {roomyStatusText()}, {roomyLifeText()}, {roomyGameOverText()}};
}

ScreenTextLayout layoutScreenText(int width, int height, float contentScale, TextMeasure& measure,
                                  const ScreenTexts& texts) {
    const TextWindow window{width, height, contentScale};
    const ScreenPlaces hud = layoutHud(window, measure, texts.status, texts.life);
    const ScreenPlaces help = layoutHelp(window, measure, texts.helpKeys);
    const ScreenPlaces gameOver = layoutGameOver(window, measure, texts.gameOver);
    ScreenTextLayout layout;
    layout.status = hud.blocks[0];
    layout.life = hud.blocks[1];
    layout.helpKeys = help.blocks[0];
    layout.helpMouse = help.blocks[1];
    layout.gameOver = gameOver.blocks[0];
    layout.fits = hud.fits && help.fits && gameOver.fits;
    return layout;
}

const std::vector<TextWindow>& commonScreens() {
    // The usual desktop sizes and the usual content scales of the larger monitors; then the old
    // 4:3 and 5:4 monitors, a square window and a portrait one.
    static const std::vector<TextWindow> screens = {
        {1280, 720, 1.0f},  {1366, 768, 1.0f},  {1440, 900, 1.0f},   {1536, 864, 1.0f},  {1920, 1080, 1.0f},
        {2560, 1440, 1.0f}, {3840, 2160, 1.0f}, {1920, 1080, 1.25f}, {2560, 1440, 1.5f}, {3840, 2160, 2.0f},
        {1024, 768, 1.0f},  {1600, 1200, 1.0f}, {1280, 1024, 1.0f},  {1024, 1024, 1.0f}, {1080, 1350, 1.0f},
    };
    return screens;
}

bool narrowWindow(int width, int height) {
    // Narrower than 3:2, in whole pixels.
    return 2 * width < 3 * height;
}

std::vector<PixelBox> pictureTextAreas(PictureScreen screen, int pictureWidth, int pictureHeight, TextMeasure& measure,
                                       const std::string& helpKeys) {
    std::vector<PixelBox> areas;
    for (const TextWindow& window : commonScreens()) {
        const bool narrow = narrowWindow(window.width, window.height);
        if ((screen == PictureScreen::Help && narrow) || (screen == PictureScreen::NarrowHelp && !narrow)) {
            continue; // the other help poster's window
        }
        std::vector<ScreenPlaces> layouts;
        if (screen != PictureScreen::GameOver) {
            layouts.push_back(layoutHelp(window, measure, helpKeys));
        } else {
            // A shorter score gets larger letters: each length has its own place.
            for (int count : gameOverCountsOfEachLength) {
                layouts.push_back(layoutGameOver(window, measure, {gameOverText(count)}));
            }
        }
        const float kx = static_cast<float>(pictureWidth) / static_cast<float>(window.width);
        const float ky = static_cast<float>(pictureHeight) / static_cast<float>(window.height);
        for (const ScreenPlaces& layout : layouts) {
            for (const BlockPlace& block : layout.blocks) {
                const PixelBox& ink = block.ink;
                areas.push_back({ink.left * kx, ink.top * ky, ink.right * kx, ink.bottom * ky});
            }
        }
    }
    return areas;
}

} // namespace vessa::render::hud
