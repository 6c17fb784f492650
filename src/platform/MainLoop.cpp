// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/MainLoop.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <cstdlib>
#else
#include <chrono>
#include <thread>
#endif

namespace vessa::platform {

#ifdef __EMSCRIPTEN__
namespace {
// Kept for the page's frames, which run after runFrames has left for good.
std::function<bool()> pageFrame;

void runPageFrame() {
    if (!pageFrame()) {
        emscripten_cancel_main_loop();
        std::exit(0);
    }
}
} // namespace

void runFrames(std::function<bool()> frame) {
    pageFrame = std::move(frame);
    // Every animation frame of the page (0 frames a second asks for those); the call does not
    // come back, so nothing below it runs.
    emscripten_set_main_loop(runPageFrame, 0, 1);
}

void waitBetweenFrames(double) {}
#else
void runFrames(std::function<bool()> frame) {
    while (frame()) {
    }
}

void waitBetweenFrames(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}
#endif

} // namespace vessa::platform
