// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/ScreenTextRoom.h"

#include "render/HudText.h"

namespace hud {

void ScreenTextRoom::fitWindow(const TextWindow& now) {
    if (now == window) {
        return;
    }
    window = now;
    helpPlaces.reset();
    gameOverPlaces.reset();
    hudPlaces.reset();
    statusRoom = Room{};
    lifeRoom = Room{};
}

const ScreenPlaces& ScreenTextRoom::help(const std::string& keysText) {
    if (!helpPlaces) {
        helpPlaces = layoutHelp(window, measure, keysText);
    }
    return *helpPlaces;
}

const BlockPlace& ScreenTextRoom::gameOver(const std::string& text) {
    if (!gameOverPlaces || text != gameOverShown) {
        gameOverShown = text;
        gameOverPlaces = layoutGameOver(window, measure, {text});
    }
    return gameOverPlaces->blocks[0];
}

bool ScreenTextRoom::makeRoom(Room& room, const std::string& text, TextAlign alignment) {
    const PixelBox ink = alignedInk(measure, text, hudPixelSize(window.contentScale), alignment);
    if (!room.texts.empty() && room.ink.contains(ink)) {
        return false;
    }
    // A text with room for all the others stands for them.
    if (room.texts.empty() || ink.contains(room.ink)) {
        room.texts.clear();
        room.ink = ink;
    }
    room.texts.push_back(text);
    room.ink = room.ink.joined(ink);
    return true;
}

const ScreenPlaces& ScreenTextRoom::hud(const std::string& status, const std::string& life) {
    const bool statusGrew = makeRoom(statusRoom, status, leftColumnAlignment);
    const bool lifeGrew = makeRoom(lifeRoom, life, rightColumnAlignment);
    if (!hudPlaces || statusGrew || lifeGrew) {
        hudPlaces = layoutHud(window, measure, statusRoom.texts, lifeRoom.texts);
    }
    return *hudPlaces;
}

} // namespace hud
