// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "platform/SoundPlayer.h"

#include <string>
#include <vector>

namespace quendra::test {

// A sound player that only remembers what it was asked to play, as "loop:<path>", "once:<path>", "stop".
class RecordingSound : public vessa::platform::SoundPlayer {
public:
    void playLooping(const std::string& dataPath) override { calls.push_back("loop:" + dataPath); }
    void playOnce(const std::string& dataPath) override { calls.push_back("once:" + dataPath); }
    void stop() override { calls.push_back("stop"); }

    std::vector<std::string> calls;
};

} // namespace quendra::test
