// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "platform/SoundPlayer.h"

#include <string>

namespace vessa::platform {

// The browser page's sounds: the page decodes each WAV file of the preloaded data once with the
// Web Audio API and plays one sound at a time. Browsers let a page make sound only after the
// player's first key press or click: a looping sound asked for before then starts at it.
class PageSoundPlayer : public SoundPlayer {
public:
    void playLooping(const std::string& dataPath) override;
    void playOnce(const std::string& dataPath) override;
    void stop() override;
};

} // namespace vessa::platform
