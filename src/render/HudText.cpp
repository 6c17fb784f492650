// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/HudText.h"

#include <charconv>

namespace vessa::render::hud {

namespace {
// Builds the HUD, game-over and help strings. The two write functions refill a caller's string
// through appendNumber, while statusText and lifeText wrap them around a fresh string, so both
// forms share one wording. The game-over text is assembled anew on each call, and the mouse help
// is built once and kept.
const int pointsPerObject = 100;
// Enough for any int with its sign.
const int numberDigits = 12;

// std::to_chars writes no terminating zero, so the returned end pointer marks where the digits
// stop. The longest int, -2147483648, takes 11 of the 12 characters, so the conversion cannot run
// out of room.
void appendNumber(std::string& out, int value) {
    char digits[numberDigits];
    const auto end = std::to_chars(digits, digits + numberDigits, value).ptr;
    out.append(digits, end);
}
} // namespace

void writeStatusText(std::string& out, int culledCount, int frameTimeMs) {
    // Drops the previous text, since everything below appends.
    out.clear();
    out += "Culled Objects: ";
    appendNumber(out, culledCount);
    out += "\nFrametime: ";
    appendNumber(out, frameTimeMs);
    out += "ms\n! Press 'F1' for Help / Pause !";
}

void writeLifeText(std::string& out, float life, int collectedCount, int distanceFromBasis) {
    out.clear();
    out += "Life: ";
    // The cast cuts the fraction off instead of rounding: a life of 0.9 shows as 0, and 99.7 as
    // 99.
    appendNumber(out, static_cast<int>(life));
    out += "\nCollected waste: ";
    appendNumber(out, collectedCount);
    out += "\nDistance from basis: ";
    appendNumber(out, distanceFromBasis);
}

std::string statusText(int culledCount, int frameTimeMs) {
    std::string text;
    writeStatusText(text, culledCount, frameTimeMs);
    return text;
}

std::string lifeText(float life, int collectedCount, int distanceFromBasis) {
    std::string text;
    writeLifeText(text, life, collectedCount, distanceFromBasis);
    return text;
}

std::string gameOverText(int collectedCount) {
    // Seven collected objects give "700 points for 7 cubes". The product is an int, so it fits for
    // counts up to 21474836.
    return "you got " + std::to_string(pointsPerObject * collectedCount) + " points for " +
           std::to_string(collectedCount) +
           " cubes! Can you get more?? Try Again :p\nPress ENTER TO START AGAIN, OR ESC TO EXIT";
}

// The string is built on the first call and lives until the program exits, so the returned
// reference may be kept.
const std::string& helpMouseText() {
    // The leading spaces make the lines look right-aligned under the block's one shift.
    static const std::string text = "RIGHT-CLICK and HOLD for free moving around with W;S;A;D\n" +
                                    std::string(32, ' ') + "Move the mouse to change the Ship direction\n" +
                                    std::string(10, ' ') + "LEFT-CLICK and HOLD for yaw-rotation with the mouse\n" +
                                    std::string(31, ' ') + "Press W/S Keys to move Forward/Backwards\n" +
                                    std::string(36, ' ') + "Press A/D Keys to move To Left/To Right\n" +
                                    std::string(55, ' ') + "Press UP-DOWN Keys to pitch\n" + std::string(54, ' ') +
                                    "Press LEFT-RIGHT Keys to roll\n" + std::string(46, ' ') +
                                    "Press 'R' to go home (reset to start)";
    return text;
}

} // namespace vessa::render::hud
