// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "platform/SoundPlayer.h"

#include <cstddef>
#include <map>
#include <memory>
#include <string>

struct Mix_Chunk;

namespace vessa::platform {

// WAV playback with SDL2_mixer on one channel, so a new sound always ends the previous one.
// Without an audio device it says so once on the console and stays silent. The game opens it with
// openSystemSoundPlayer, on a helper thread.
class SdlSoundPlayer : public SoundPlayer {
public:
    SdlSoundPlayer();
    ~SdlSoundPlayer() override;
    SdlSoundPlayer(const SdlSoundPlayer&) = delete;
    SdlSoundPlayer& operator=(const SdlSoundPlayer&) = delete;

    void playLooping(const std::string& dataPath) override;
    void playOnce(const std::string& dataPath) override;
    void stop() override;

    bool hasDevice() const { return deviceOpen; }

    // A decoded sound, freed with its handle.
    using Sound = std::unique_ptr<Mix_Chunk, void (*)(Mix_Chunk*)>;
    // Decodes the bytes of a sound file as playing that file decodes it, into the device's
    // format; empty without a device, for bytes that fail isPlayableWav, or when SDL_mixer
    // cannot read them.
    Sound decode(const void* bytes, std::size_t size) const;
    // True while a sound is playing.
    bool isPlaying() const;

private:
    void play(const std::string& dataPath, int loops);
    Mix_Chunk* chunkFor(const std::string& dataPath);

    bool deviceOpen = false;
    // Decoded sounds by data path; a file that failed to load is remembered as null.
    std::map<std::string, Sound> chunks;
};

} // namespace vessa::platform
