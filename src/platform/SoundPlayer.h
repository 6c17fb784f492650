// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <future>
#include <memory>
#include <string>

namespace vessa::platform {

// Asynchronous playback of one WAV file at a time, by data path
// ("data\soundSpace.wav"). Starting a sound ends the one before.
// Failures are never fatal: a missing file or device means silence.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    virtual void playLooping(const std::string& dataPath) = 0;
    virtual void playOnce(const std::string& dataPath) = 0;
    virtual void stop() = 0;
};

// The system's own player: SDL_mixer on Linux, opened on a helper thread of its own, since
// opening the audio device takes a tenth of a second and more; PlaySoundW on Windows and the page's
// Web Audio in a browser, ready at once.
std::future<std::unique_ptr<SoundPlayer>> openSystemSoundPlayer();

} // namespace vessa::platform
