// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "render/FixedList.h"
#include "render/TextAlign.h"
#include "render/TextMeasure.h"

#include <string>
#include <vector>

namespace vessa::render {
class TextMeasure;
}

namespace vessa::render::hud {

// A rectangle of window pixels, x to the right and y downward from the top-left corner.
struct PixelBox {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    bool overlaps(const PixelBox& other, float gap) const;
    bool contains(const PixelBox& other) const;
    // The smallest box holding both.
    PixelBox joined(const PixelBox& other) const;
};

// Where one text block goes in a window of a given size: its pixel size, the pen start of its
// first line in normalised device coordinates (what renderText takes), and where the letters
// of the texts it was placed for lie (the box the screen pictures keep clear).
struct BlockPlace {
    int pixelSize = 0;
    float x = 0.0f;
    float y = 0.0f;
    TextAlign alignment = Left;
    PixelBox ink;
};

// A window that text goes into: its size in pixels and its monitor's content scale.
struct TextWindow {
    int width = 0;
    int height = 0;
    float contentScale = 1.0f;
    bool operator==(const TextWindow& other) const {
        return width == other.width && height == other.height && contentScale == other.contentScale;
    }
    bool operator!=(const TextWindow& other) const { return !(*this == other); }
};

// The texts one block shows: it is given room for each of them.
using BlockTexts = std::vector<std::string>;

// The texts of one block as the layout reads them, for the length of one call: a list, one text,
// or the first `count` of a store that keeps its strings (the HUD lays out without allocating).
class BlockTextView {
public:
    BlockTextView() = default;
    BlockTextView(const BlockTexts& texts) : first(texts.data()), count(texts.size()) {}
    BlockTextView(const std::string& text) : first(&text), count(1) {}
    BlockTextView(const std::string* first, std::size_t count) : first(first), count(count) {}
    const std::string* begin() const { return first; }
    const std::string* end() const { return first + count; }

private:
    const std::string* first = nullptr;
    std::size_t count = 0;
};

// The most blocks a screen has: the HUD's and the help's two columns; the score lines stand alone.
constexpr std::size_t kMostBlocksPerScreen = 2;

// The blocks of one screen placed for one window, in the screen's order (HUD: status, life;
// help: keys, mouse; game over: the score lines). `fits` is false only in very small windows,
// where the blocks are drawn at the smallest size, as far inside as they go.
struct ScreenPlaces {
    FixedList<BlockPlace, kMostBlocksPerScreen> blocks;
    bool fits = true;
};

// Text keeps its pixel size (times the monitor's content scale, when that is above 1) and its
// place wherever the text it shows fits. Where a block would leave the window, it moves in just
// far enough; where a block would run into one above it, it moves down below it; where that is
// not enough or blocks side by side would meet, the blocks of that screen shrink together, as
// far as their texts need and no further.
// A `mostPixels` above 0 caps the size: the end-to-end tests' reader asks where the blocks stand
// at each size they can have.
ScreenPlaces layoutHud(const TextWindow& window, TextMeasure& measure, BlockTextView status, BlockTextView life,
                       int mostPixels = 0);
// The help screen's keys text is the game's list of switches, which its caller hands in.
ScreenPlaces layoutHelp(const TextWindow& window, TextMeasure& measure, const std::string& keysText);
ScreenPlaces layoutGameOver(const TextWindow& window, TextMeasure& measure, BlockTextView lines, int mostPixels = 0);

// The pixel sizes the HUD and help texts and the score lines have wherever they fit.
int hudPixelSize(float contentScale);
int gameOverPixelSize(float contentScale);
// Where the letters of a text drawn at a pixel size lie around the pen start of its first line,
// shifted as its alignment shifts it.
PixelBox alignedInk(TextMeasure& measure, const std::string& text, int pixelSize, TextAlign alignment);

// The texts the HUD and game-over blocks show, and the help screen's keys text (the help blocks
// always show the same).
struct ScreenTexts {
    std::string helpKeys;
    BlockTexts status;
    BlockTexts life;
    BlockTexts gameOver;
};
// Figures with more digits than a game ever shows.
ScreenTexts roomyTexts(const std::string& helpKeys);
std::string roomyStatusText();
std::string roomyLifeText();
std::string roomyGameOverText();

// Every text block of the game's screens, placed for one window.
struct ScreenTextLayout {
    BlockPlace status;
    BlockPlace life;
    BlockPlace helpKeys;
    BlockPlace helpMouse;
    BlockPlace gameOver;
    bool fits = true;
};
ScreenTextLayout layoutScreenText(int width, int height, float contentScale, TextMeasure& measure,
                                  const ScreenTexts& texts);

// The window sizes and content scales the screen pictures are made for: the usual wide desktops
// and, narrower, 4:3, 5:4, square and portrait windows.
const std::vector<TextWindow>& commonScreens();
// A window narrower than 3:2: the help texts fill so much of it that the help screen shows a
// poster of its own there, with its art where they leave room.
bool narrowWindow(int width, int height);

// The full-window pictures under text: the help posters of wide and of narrow windows, and the
// game-over picture of every window.
enum class PictureScreen { Help, NarrowHelp, GameOver };
// The text areas of a screen in the picture's own pixels (a picture of pictureWidth by
// pictureHeight stretched over the whole window), one per block and common screen the picture
// is shown in, for any figures a game shows.
std::vector<PixelBox> pictureTextAreas(PictureScreen screen, int pictureWidth, int pictureHeight, TextMeasure& measure,
                                       const std::string& helpKeys);

} // namespace vessa::render::hud
