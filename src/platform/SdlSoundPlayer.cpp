// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/SdlSoundPlayer.h"

#include "platform/DataPath.h"
#include "platform/FileBytes.h"
#include "platform/StartupClock.h"
#include "platform/WavCheck.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdint>
#include <iostream>
#include <utility>
#include <vector>

namespace vessa::platform {

namespace {
constexpr int kSampleRate = 44100;
constexpr int kChannels = 2;
constexpr int kChunkSamples = 2048;
// Every sound of the game plays on this one mixer channel.
constexpr int kSoundChannel = 0;
} // namespace

SdlSoundPlayer::SdlSoundPlayer() {
    // Not timed here: the player opens on a helper thread, and the start-up clock belongs to the
    // main thread, which charges to sound only the time it waits for the player.
    // SDL would otherwise take over Ctrl+C and SIGTERM and turn them into events that the game
    // never reads; the game handles them itself.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::cout << "No audio device, the game runs without sound: " << SDL_GetError() << std::endl;
        return;
    }
    if (Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, kChannels, kChunkSamples) != 0) {
        std::cout << "No audio device, the game runs without sound: " << Mix_GetError() << std::endl;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(1);
    deviceOpen = true;
}

std::future<std::unique_ptr<SoundPlayer>> openSystemSoundPlayer() {
    // Opening the audio device waits on the sound system most of the time it takes.
    return std::async(std::launch::async, []() -> std::unique_ptr<SoundPlayer> {
        auto player = std::make_unique<SdlSoundPlayer>();
        // SDL keeps data of its own (its error text) for every thread that calls it, and frees
        // it by itself only for the threads it started: this one frees its own before it ends.
        SDL_TLSCleanup();
        return player;
    });
}

SdlSoundPlayer::~SdlSoundPlayer() {
    if (!deviceOpen) {
        return;
    }
    Mix_HaltChannel(-1);
    chunks.clear(); // while the device they were decoded for is open
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlSoundPlayer::chunkFor(const std::string& dataPath) {
    auto found = chunks.find(dataPath);
    if (found == chunks.end()) {
        Sound sound(nullptr, Mix_FreeChunk);
        std::vector<unsigned char> bytes;
        if (readFileBytes(nativePath(dataPath), bytes)) {
            sound = decode(bytes.data(), bytes.size());
        }
        found = chunks.emplace(dataPath, std::move(sound)).first;
    }
    return found->second.get();
}

SdlSoundPlayer::Sound SdlSoundPlayer::decode(const void* bytes, std::size_t size) const {
    Sound sound(nullptr, Mix_FreeChunk);
    // SDL reads memory through a length of int.
    if (!deviceOpen || size > static_cast<std::size_t>(INT32_MAX) || !isPlayableWav(bytes, size)) {
        return sound;
    }
    SDL_RWops* stream = SDL_RWFromConstMem(bytes, static_cast<int>(size));
    if (stream) {
        // Closed here, not by SDL_mixer: some of its refusals forget to close what they were given.
        sound.reset(Mix_LoadWAV_RW(stream, 0));
        SDL_RWclose(stream);
    }
    return sound;
}

void SdlSoundPlayer::play(const std::string& dataPath, int loops) {
    if (!deviceOpen) {
        return;
    }
    Mix_HaltChannel(kSoundChannel);
    Mix_Chunk* chunk = chunkFor(dataPath);
    if (chunk) {
        Mix_PlayChannel(kSoundChannel, chunk, loops);
    }
}

void SdlSoundPlayer::playLooping(const std::string& dataPath) {
    StartupClock::Scope timed(StartupClock::Sound);
    play(dataPath, -1);
}

void SdlSoundPlayer::playOnce(const std::string& dataPath) {
    play(dataPath, 0);
}

void SdlSoundPlayer::stop() {
    if (deviceOpen) {
        Mix_HaltChannel(kSoundChannel);
    }
}

bool SdlSoundPlayer::isPlaying() const {
    return deviceOpen && Mix_Playing(kSoundChannel) != 0;
}

} // namespace vessa::platform
