// SPDX-License-Identifier: GPL-3.0-or-later
// Prints where the game puts its text blocks in a window of a given size, for the end-to-end
// tests' HUD reader: the game's own layout code with the game's font.
//
//   quendra_text_layout FONT WIDTH HEIGHT [CONTENT_SCALE [CUBES]]
//
// One line per block and size:
//   block NAME PIXELS X Y LEFT TOP RIGHT BOTTOM
// X and Y are the pen start of the block's first line in normalised device coordinates, exactly
// as the game hands them to renderText (nine significant digits give back the same float);
// LEFT TOP RIGHT BOTTOM the window pixels (from the top left) the letters of its text cover.
// The help blocks show fixed texts: one line each. A HUD block is sized for the figures it has
// shown, and the score lines for theirs: one line for each size the block can have with figures
// of up to seven digits, largest first, each at the place it takes at that size (the letters of
// the shortest text). With CUBES, the score lines' one place for that score instead.
#include "app/Switches.h"
#include "render/FontMetrics.h"
#include "render/HudText.h"
#include "render/ScreenTextLayout.h"

#include <cstdio>
#include <cstdlib>

using namespace vessa::app;
using namespace vessa::render;

namespace {

// The largest figures the reader reads.
const int longestFigure = 9999999;

void print(const char* name, const hud::BlockPlace& place) {
    const hud::PixelBox& ink = place.ink;
    std::printf("block %s %d %.9g %.9g %g %g %g %g\n", name, place.pixelSize, static_cast<double>(place.x),
                static_cast<double>(place.y), static_cast<double>(ink.left), static_cast<double>(ink.top),
                static_cast<double>(ink.right), static_cast<double>(ink.bottom));
}

// Every size from the shortest texts' down to the longest's, with the blocks' places there.
template <typename Layout> void printEverySize(const char* const names[], Layout layout) {
    const int largest = layout(0).blocks[0].pixelSize;
    const int smallest = layout(-1).blocks[0].pixelSize;
    for (int pixels = largest; pixels >= smallest; --pixels) {
        const hud::ScreenPlaces places = layout(pixels);
        for (std::size_t i = 0; i < places.blocks.size(); ++i) {
            print(names[i], places.blocks[i]);
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4 || argc > 6) {
        std::fprintf(stderr, "usage: %s FONT WIDTH HEIGHT [CONTENT_SCALE [CUBES]]\n", argv[0]);
        return 2;
    }
    FontMetrics font(argv[1]);
    if (!font.ok()) {
        std::fprintf(stderr, "cannot open font %s\n", argv[1]);
        return 1;
    }
    const float scale = argc >= 5 ? std::strtof(argv[4], nullptr) : 1.0f;
    const hud::TextWindow window{std::atoi(argv[2]), std::atoi(argv[3]), scale};
    if (argc == 6) {
        const hud::ScreenPlaces score = hud::layoutGameOver(window, font, {hud::gameOverText(std::atoi(argv[5]))});
        print("game-over", score.blocks[0]);
        return 0;
    }

    const hud::ScreenPlaces help = hud::layoutHelp(window, font, switchHelpText());
    print("help-keys", help.blocks[0]);
    print("help-mouse", help.blocks[1]);

    // A pixel size of 0 asks for the shortest texts' own size, -1 for the longest texts'.
    const hud::BlockTexts shortStatus = {hud::statusText(0, 0)};
    const hud::BlockTexts shortLife = {hud::lifeText(0.0f, 0, 0)};
    const hud::BlockTexts longStatus = {hud::statusText(longestFigure, longestFigure)};
    const hud::BlockTexts longLife = {hud::lifeText(-longestFigure, longestFigure, -longestFigure)};
    const char* const hudNames[] = {"status", "life"};
    printEverySize(hudNames, [&](int pixels) {
        return pixels < 0 ? hud::layoutHud(window, font, longStatus, longLife)
                          : hud::layoutHud(window, font, shortStatus, shortLife, pixels);
    });
    const hud::BlockTexts shortScore = {hud::gameOverText(0)};
    const hud::BlockTexts longScore = {hud::gameOverText(longestFigure)};
    const char* const scoreNames[] = {"game-over"};
    printEverySize(scoreNames, [&](int pixels) {
        return pixels < 0 ? hud::layoutGameOver(window, font, longScore)
                          : hud::layoutGameOver(window, font, shortScore, pixels);
    });
    return 0;
}
