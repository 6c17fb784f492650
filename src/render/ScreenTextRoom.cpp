// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/ScreenTextRoom.h"

#include "render/HudText.h"

namespace vessa::render::hud {

namespace {
// Strings kept for each HUD block: a block rarely needs room for more than two texts at once.
constexpr std::size_t kKeptTexts = 4;
// The characters the HUD's figures are written with.
constexpr const char* kFigureCharacters = "-0123456789";

void keepStrings(std::vector<std::string>& texts, std::size_t longest) {
    texts.resize(kKeptTexts);
    for (std::string& text : texts) {
        text.reserve(longest);
    }
}
} // namespace

ScreenTextRoom::ScreenTextRoom(TextMeasure& measure) : measure(measure) {
    // Room for the longest figures a game can show, made before the first frame is drawn.
    keepStrings(statusRoom.texts, roomyStatusText().size());
    keepStrings(lifeRoom.texts, roomyLifeText().size());
    gameOverShown.reserve(roomyGameOverText().size());
}

void ScreenTextRoom::fitWindow(const TextWindow& now) {
    if (now == window) {
        return;
    }
    window = now;
    helpPlaces.reset();
    gameOverPlaces.reset();
    hudPlaces.reset();
    statusRoom.count = 0;
    lifeRoom.count = 0;
    // Measured once at the HUD's size, the figures' letters leave their metrics behind: a figure
    // that later shows a digit for the first time allocates nothing while the game flies.
    measure.measure(kFigureCharacters, hudPixelSize(window.contentScale));
}

const ScreenPlaces& ScreenTextRoom::help(const std::string& keysText) {
    if (!helpPlaces) {
        helpPlaces = layoutHelp(window, measure, keysText);
    }
    return *helpPlaces;
}

const BlockPlace& ScreenTextRoom::gameOver(const std::string& text) {
    if (!gameOverPlaces || text != gameOverShown) {
        gameOverShown.assign(text);
        gameOverPlaces = layoutGameOver(window, measure, gameOverShown);
    }
    return gameOverPlaces->blocks[0];
}

bool ScreenTextRoom::makeRoom(Room& room, const std::string& text, TextAlign alignment) {
    const PixelBox ink = alignedInk(measure, text, hudPixelSize(window.contentScale), alignment);
    if (room.count > 0 && room.ink.contains(ink)) {
        return false;
    }
    // A text with room for all the others stands for them.
    if (room.count == 0 || ink.contains(room.ink)) {
        room.count = 0;
        room.ink = ink;
    }
    if (room.count == room.texts.size()) {
        room.texts.emplace_back();
    }
    room.texts[room.count++].assign(text);
    room.ink = room.ink.joined(ink);
    return true;
}

const ScreenPlaces& ScreenTextRoom::hud(const std::string& status, const std::string& life) {
    const bool statusGrew = makeRoom(statusRoom, status, leftColumnAlignment);
    const bool lifeGrew = makeRoom(lifeRoom, life, rightColumnAlignment);
    if (!hudPlaces || statusGrew || lifeGrew) {
        hudPlaces = layoutHud(window, measure, statusRoom.shown(), lifeRoom.shown());
    }
    return *hudPlaces;
}

} // namespace vessa::render::hud
