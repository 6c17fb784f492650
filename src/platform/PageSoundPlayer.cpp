// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/PageSoundPlayer.h"

#include "platform/DataPath.h"

#include <emscripten.h>

#include <future>
#include <memory>

namespace vessa::platform {

namespace {
// The page's sound code (web/page.js) does the playing; without it the game is silent.
// The page's JavaScript, laid out by hand (clang-format would break it).
// clang-format off
EM_JS(void, pagePlaySound, (const char* path, int looping), {
    if (Module.quendraSound) Module.quendraSound.play(UTF8ToString(path), looping !== 0);
});
EM_JS(void, pageStopSound, (), {
    if (Module.quendraSound) Module.quendraSound.stop();
});
// clang-format on
} // namespace

// Ready at once: the page's audio opens without a wait.
std::future<std::unique_ptr<SoundPlayer>> openSystemSoundPlayer() {
    std::promise<std::unique_ptr<SoundPlayer>> opened;
    opened.set_value(std::make_unique<PageSoundPlayer>());
    return opened.get_future();
}

void PageSoundPlayer::playLooping(const std::string& dataPath) {
    pagePlaySound(nativePath(dataPath).c_str(), 1);
}

void PageSoundPlayer::playOnce(const std::string& dataPath) {
    pagePlaySound(nativePath(dataPath).c_str(), 0);
}

void PageSoundPlayer::stop() {
    pageStopSound();
}

} // namespace vessa::platform
