// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "platform/SoundPlayer.h"

namespace vessa::platform {

// WAV playback with Windows' own PlaySoundW: asynchronous, by file name. The system plays one
// sound per program, so starting one ends the one before, and a null sound stops it.
class WindowsSoundPlayer : public SoundPlayer {
public:
    // PlaySoundW without its module handle: the sound's file (null to stop) and its SND_ flags.
    using PlayFunction = int (*)(const wchar_t* file, unsigned long flags);
    static int systemPlay(const wchar_t* file, unsigned long flags);

    explicit WindowsSoundPlayer(PlayFunction play = systemPlay);
    ~WindowsSoundPlayer() override;
    WindowsSoundPlayer(const WindowsSoundPlayer&) = delete;
    WindowsSoundPlayer& operator=(const WindowsSoundPlayer&) = delete;

    void playLooping(const std::string& dataPath) override;
    void playOnce(const std::string& dataPath) override;
    void stop() override;

private:
    void play(const std::string& dataPath, unsigned long flags);

    PlayFunction playSound;
};

} // namespace vessa::platform
