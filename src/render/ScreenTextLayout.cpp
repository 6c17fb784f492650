#include "render/ScreenTextLayout.h"

#include "render/HudText.h"

#include <algorithm>
#include <cmath>

namespace hud {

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

// A block before placing: its longest text and where it would like to stand.
struct BlockWish {
    std::string text;
    float x;
    float y;
    TextAlign alignment;
};

float alignmentShift(TextAlign alignment, int widest) {
    if (alignment == Center) {
        return static_cast<float>(widest) * 0.5f;
    }
    return alignment == Right ? static_cast<float>(widest) : 0.0f;
}

PixelBox inkAt(const TextExtent& extent, TextAlign alignment, float penX, float penY) {
    const float left = penX - alignmentShift(alignment, extent.widest);
    return PixelBox{left + static_cast<float>(extent.inkLeft), penY + static_cast<float>(extent.inkTop),
                    left + static_cast<float>(extent.inkRight), penY + static_cast<float>(extent.inkBottom)};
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

// Places the blocks of one screen at one pixel size; false when they do not all fit.
bool placeScreen(const std::vector<BlockWish>& wishes, int pixels, int width, int height, TextMeasure& measure,
                 std::vector<BlockPlace>& places) {
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    const float margin = std::round(static_cast<float>(pixels) * edgeMarginShare);
    const float gap = std::round(static_cast<float>(pixels) * blockGapShare);
    bool fits = true;
    places.clear();
    for (std::size_t i = 0; i < wishes.size(); ++i) {
        const BlockWish& wish = wishes[i];
        const TextExtent extent = measure.measure(wish.text, pixels);
        BlockPlace place;
        place.pixelSize = pixels;
        place.alignment = wish.alignment;
        place.x = wish.x;
        place.y = wish.y;
        // The pen in window pixels, as the renderer turns the coordinates into pixels.
        const float penX = (wish.x + 1.0f) * w * 0.5f;
        const float penY = (1.0f - wish.y) * h * 0.5f;
        PixelBox ink = inkAt(extent, wish.alignment, penX, penY);
        float dx = moveInto(ink.left, ink.right, margin, w - margin, fits);
        float dy = moveInto(ink.top, ink.bottom, margin, h - margin, fits);
        ink = inkAt(extent, wish.alignment, penX + dx, penY + dy);
        // A block that meets one placed before it goes below it when it was meant to be lower;
        // side by side, there is no way round.
        for (std::size_t k = 0; k < i; ++k) {
            const BlockPlace& earlier = places[k];
            if (!ink.overlaps(earlier.ink, gap)) {
                continue;
            }
            if (wish.y >= wishes[k].y) {
                fits = false;
                continue;
            }
            const float down = std::ceil(earlier.ink.bottom + gap - ink.top);
            dy += down;
            ink = inkAt(extent, wish.alignment, penX + dx, penY + dy);
            if (ink.bottom > h - margin) {
                fits = false;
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
        places.push_back(place);
    }
    return fits;
}

// The largest pixel size up to `wanted` at which the screen's blocks fit, and their places.
bool layoutOneScreen(const std::vector<BlockWish>& wishes, int wanted, int width, int height, TextMeasure& measure,
                     std::vector<BlockPlace>& places) {
    for (int pixels = wanted; pixels > smallestPixels; --pixels) {
        if (placeScreen(wishes, pixels, width, height, measure, places)) {
            return true;
        }
    }
    return placeScreen(wishes, std::min(wanted, smallestPixels), width, height, measure, places);
}

int scaled(int pixels, float contentScale) {
    return static_cast<int>(std::lround(static_cast<float>(pixels) * std::max(1.0f, contentScale)));
}

BlockPlace unplaced(const BlockWish& wish, int pixels) {
    BlockPlace place;
    place.pixelSize = pixels;
    place.x = wish.x;
    place.y = wish.y;
    place.alignment = wish.alignment;
    return place;
}

std::vector<BlockWish> hudWishes() {
    return {{roomyStatusText(), leftColumnX, topRowY, Left}, {roomyLifeText(), rightColumnX, topRowY, Right}};
}
std::vector<BlockWish> helpWishes() {
    return {{helpKeysText(), leftColumnX, topRowY, Left}, {helpMouseText(), rightColumnX, helpMouseY, Right}};
}
std::vector<BlockWish> gameOverWishes() { return {{roomyGameOverText(), gameOverX, gameOverY, Center}}; }

} // namespace

bool PixelBox::overlaps(const PixelBox& other, float gap) const {
    return left < other.right + gap && other.left < right + gap && top < other.bottom + gap &&
           other.top < bottom + gap;
}

std::string roomyStatusText() { return statusText(roomyCulled, roomyFrameTimeMs); }
std::string roomyLifeText() { return lifeText(roomyLife, roomyCollected, roomyDistance); }
std::string roomyGameOverText() { return gameOverText(roomyCollected); }

ScreenTextLayout layoutScreenText(int width, int height, float contentScale, TextMeasure& measure) {
    const int hud = scaled(hudPixels, contentScale);
    const int gameOver = scaled(gameOverPixels, contentScale);
    ScreenTextLayout layout;
    const std::vector<BlockWish> hudBlocks = hudWishes();
    const std::vector<BlockWish> helpBlocks = helpWishes();
    const std::vector<BlockWish> gameOverBlocks = gameOverWishes();
    if (width <= 0 || height <= 0) {
        // No pixels to fit anything into: the blocks keep their places.
        layout.status = unplaced(hudBlocks[0], hud);
        layout.life = unplaced(hudBlocks[1], hud);
        layout.helpKeys = unplaced(helpBlocks[0], hud);
        layout.helpMouse = unplaced(helpBlocks[1], hud);
        layout.gameOver = unplaced(gameOverBlocks[0], gameOver);
        layout.fits = false;
        return layout;
    }
    std::vector<BlockPlace> places;
    layout.fits = layoutOneScreen(hudBlocks, hud, width, height, measure, places);
    layout.status = places[0];
    layout.life = places[1];
    layout.fits &= layoutOneScreen(helpBlocks, hud, width, height, measure, places);
    layout.helpKeys = places[0];
    layout.helpMouse = places[1];
    layout.fits &= layoutOneScreen(gameOverBlocks, gameOver, width, height, measure, places);
    layout.gameOver = places[0];
    return layout;
}

const std::vector<CommonScreen>& commonScreens() {
    // The usual desktop sizes, and the usual content scales of the larger monitors.
    static const std::vector<CommonScreen> screens = {
        {1280, 720, 1.0f},  {1366, 768, 1.0f},  {1920, 1080, 1.0f}, {2560, 1440, 1.0f},
        {3840, 2160, 1.0f}, {1920, 1080, 1.25f}, {2560, 1440, 1.5f}, {3840, 2160, 2.0f},
    };
    return screens;
}

std::vector<PixelBox> pictureTextAreas(PictureScreen screen, int pictureWidth, int pictureHeight,
                                       TextMeasure& measure) {
    std::vector<PixelBox> areas;
    for (const CommonScreen& s : commonScreens()) {
        const ScreenTextLayout layout = layoutScreenText(s.width, s.height, s.contentScale, measure);
        const float kx = static_cast<float>(pictureWidth) / static_cast<float>(s.width);
        const float ky = static_cast<float>(pictureHeight) / static_cast<float>(s.height);
        const std::vector<const BlockPlace*> blocks =
            screen == PictureScreen::Help ? std::vector<const BlockPlace*>{&layout.helpKeys, &layout.helpMouse}
                                          : std::vector<const BlockPlace*>{&layout.gameOver};
        for (const BlockPlace* block : blocks) {
            const PixelBox& ink = block->ink;
            areas.push_back({ink.left * kx, ink.top * ky, ink.right * kx, ink.bottom * ky});
        }
    }
    return areas;
}

} // namespace hud
