// SPDX-License-Identifier: GPL-3.0-or-later
// Sound files: any bytes through the game's SdlSoundPlayer::decode (the body of its file
// loading, SDL_mixer's Mix_LoadWAV_RW into the device's format), on SDL's dummy audio driver so
// no sound device is needed; then the decoded samples are read to their end, as the mixer reads
// them while the sound plays.
#include "QuietConsole.h"
#include "platform/SdlSoundPlayer.h"

#include <SDL_mixer.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using vessa::platform::SdlSoundPlayer;

namespace {
SdlSoundPlayer* player = nullptr; // lives as long as the process
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    quendra::fuzz::quietConsole();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    player = new SdlSoundPlayer();
    if (!player->hasDevice()) {
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const SdlSoundPlayer::Sound sound = player->decode(data, size);
    if (sound && sound->abuf && sound->alen > 0) {
        static_cast<void>(*static_cast<const volatile Uint8*>(sound->abuf + sound->alen - 1));
    }
    return 0;
}
