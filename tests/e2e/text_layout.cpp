// Prints where the game puts its text blocks in a window of a given size, for the end-to-end
// tests' HUD reader: the game's own layout code with the game's font.
//
//   quendra_text_layout FONT WIDTH HEIGHT [CONTENT_SCALE]
//
// One line per block:
//   block NAME PIXELS X Y LEFT TOP RIGHT BOTTOM
// X and Y are the pen start of the block's first line in normalised device coordinates, exactly
// as the game hands them to renderText (nine significant digits give back the same float);
// LEFT TOP RIGHT BOTTOM the window pixels (from the top left) the letters of its longest text
// cover.
#include "render/FontMetrics.h"
#include "render/ScreenTextLayout.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 4 && argc != 5) {
        std::fprintf(stderr, "usage: %s FONT WIDTH HEIGHT [CONTENT_SCALE]\n", argv[0]);
        return 2;
    }
    FontMetrics font(argv[1]);
    if (!font.ok()) {
        std::fprintf(stderr, "cannot open font %s\n", argv[1]);
        return 1;
    }
    const float scale = argc == 5 ? std::strtof(argv[4], nullptr) : 1.0f;
    const hud::ScreenTextLayout layout = hud::layoutScreenText(std::atoi(argv[2]), std::atoi(argv[3]), scale, font);
    const struct {
        const char* name;
        const hud::BlockPlace& place;
    } blocks[] = {{"status", layout.status},
                  {"life", layout.life},
                  {"help-keys", layout.helpKeys},
                  {"help-mouse", layout.helpMouse},
                  {"game-over", layout.gameOver}};
    for (const auto& b : blocks) {
        const hud::PixelBox& ink = b.place.ink;
        std::printf("block %s %d %.9g %.9g %g %g %g %g\n", b.name, b.place.pixelSize, static_cast<double>(b.place.x),
                    static_cast<double>(b.place.y), static_cast<double>(ink.left), static_cast<double>(ink.top),
                    static_cast<double>(ink.right), static_cast<double>(ink.bottom));
    }
    return 0;
}
