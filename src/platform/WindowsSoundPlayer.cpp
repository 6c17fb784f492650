// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/WindowsSoundPlayer.h"

#include "platform/DataPath.h"
#include "platform/FilePath.h"
#include "platform/StartupClock.h"

// windows.h first: mmsystem.h needs its types.
#include <windows.h>

#include <mmsystem.h>

namespace vessa::platform {

namespace {
// Never the system's default sound in place of a missing file: looped, it would chime for the
// whole game. Nor SND_SYSTEM: the game's sounds keep a volume of their own in the system's
// mixer instead of following the notification sounds.
constexpr unsigned long kEveryPlay = SND_ASYNC | SND_FILENAME | SND_NODEFAULT;
} // namespace

int WindowsSoundPlayer::systemPlay(const wchar_t* file, unsigned long flags) {
    return PlaySoundW(file, nullptr, flags);
}

WindowsSoundPlayer::WindowsSoundPlayer(PlayFunction play) : playSound(play) {}

WindowsSoundPlayer::~WindowsSoundPlayer() {
    stop(); // an asynchronous sound would otherwise play on from the files of a closed game
}

void WindowsSoundPlayer::play(const std::string& dataPath, unsigned long flags) {
    // Windows' own separators: the system's sound functions are the oldest of its file readers.
    const std::filesystem::path file = filePath(nativePath(dataPath)).make_preferred();
    playSound(file.c_str(), kEveryPlay | flags);
}

void WindowsSoundPlayer::playLooping(const std::string& dataPath) {
    StartupClock::Scope timed(StartupClock::Sound);
    play(dataPath, SND_LOOP);
}

void WindowsSoundPlayer::playOnce(const std::string& dataPath) {
    play(dataPath, 0);
}

void WindowsSoundPlayer::stop() {
    playSound(nullptr, 0);
}

std::future<std::unique_ptr<SoundPlayer>> openSystemSoundPlayer() {
    // PlaySoundW needs nothing opened first.
    std::promise<std::unique_ptr<SoundPlayer>> opened;
    opened.set_value(std::make_unique<WindowsSoundPlayer>());
    return opened.get_future();
}

} // namespace vessa::platform
