// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "platform/SoundPlayer.h"

namespace vessa::platform {

// Silence: for tests and for runs without an audio device.
class NullSoundPlayer : public SoundPlayer {
public:
    void playLooping(const std::string&) override {}
    void playOnce(const std::string&) override {}
    void stop() override {}
};

} // namespace vessa::platform
