#pragma once
#include "render/TextAlign.h"
#include "render/TextMeasure.h"

#include <string>
#include <vector>

class TextMeasure;

namespace hud {

// A rectangle of window pixels, x to the right and y downward from the top-left corner.
struct PixelBox {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    bool overlaps(const PixelBox& other, float gap) const;
};

// Where one text block goes in a window of a given size: its pixel size, the pen start of its
// first line in normalised device coordinates (what renderText takes), and where the letters
// of its longest text lie (the box the screen pictures keep clear).
struct BlockPlace {
    int pixelSize = 0;
    float x = 0.0f;
    float y = 0.0f;
    TextAlign alignment = Left;
    PixelBox ink;
};

// Every text block of the game's screens, placed for one window.
struct ScreenTextLayout {
    BlockPlace status;
    BlockPlace life;
    BlockPlace helpKeys;
    BlockPlace helpMouse;
    BlockPlace gameOver;
    // Whether every block fits the window with its margins; false only in very small windows,
    // where the blocks are drawn at the smallest size, as far inside as they go.
    bool fits = true;
};

// Text keeps its pixel size (times the monitor's content scale, when that is above 1) and its
// place wherever it fits. Where a block would leave the window, it moves in just far enough;
// where a block would run into one above it, it moves down below it; where that is not enough
// or blocks side by side would meet, the blocks of that screen shrink together.
ScreenTextLayout layoutScreenText(int width, int height, float contentScale, TextMeasure& measure);

// The longest texts each block is given room for: figures with more digits than a game shows.
std::string roomyStatusText();
std::string roomyLifeText();
std::string roomyGameOverText();

// The window sizes and content scales the screen pictures are made for.
struct CommonScreen {
    int width;
    int height;
    float contentScale;
};
const std::vector<CommonScreen>& commonScreens();

// The screens with a full-window picture under their text.
enum class PictureScreen { Help, GameOver };
// The text areas of a screen in the picture's own pixels (a picture of pictureWidth by
// pictureHeight stretched over the whole window), one per block and common screen.
std::vector<PixelBox> pictureTextAreas(PictureScreen screen, int pictureWidth, int pictureHeight, TextMeasure& measure);

} // namespace hud
