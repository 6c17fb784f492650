// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "render/ScreenTextLayout.h"

#include <optional>
#include <string>
#include <vector>

namespace vessa::render {
class TextMeasure;
}

namespace vessa::render::hud {

// Where the game's text blocks go in the window as it is now, each sized for the text it shows:
// text keeps its size wherever that text fits, and shrinks only as far as it must.
// - The help blocks always show the same texts.
// - The score lines are laid out for the text they show, which does not change while shown.
// - The HUD is laid out for the widest texts each of its blocks has shown since the window last
//   changed: it keeps one size while its figures change, and shrinks only when a text needs more
//   room than it had.
class ScreenTextRoom {
public:
    explicit ScreenTextRoom(TextMeasure& measure);

    // The window the text goes into; a change lays every screen out anew.
    void fitWindow(const TextWindow& now);
    // The keys text never changes while the game runs: it is laid out once per window.
    const ScreenPlaces& help(const std::string& keysText);
    const BlockPlace& gameOver(const std::string& text);
    // Status block, then life block.
    const ScreenPlaces& hud(const std::string& status, const std::string& life);

private:
    // The texts a block has been given room for (the first `count` of `texts`, whose strings are
    // kept and written over so that a HUD whose figure grows a digit allocates nothing), and where
    // their letters lie around its pen at the size it has wherever they fit.
    struct Room {
        std::vector<std::string> texts;
        std::size_t count = 0;
        PixelBox ink;
        BlockTextView shown() const { return BlockTextView(texts.data(), count); }
    };
    // Gives the block room for the text as well; false when it had that room already.
    bool makeRoom(Room& room, const std::string& text, TextAlign alignment);

    TextMeasure& measure;
    TextWindow window;
    std::optional<ScreenPlaces> helpPlaces;
    std::optional<ScreenPlaces> gameOverPlaces;
    std::string gameOverShown;
    std::optional<ScreenPlaces> hudPlaces;
    Room statusRoom;
    Room lifeRoom;
};

} // namespace vessa::render::hud
