// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstddef>

namespace vessa::platform {

// True when the bytes hold up as a WAV file the sound player may hand to SDL_mixer: a RIFF file of
// WAVE form, every chunk within the bytes, and a format of at least kMinWavSampleRate samples a
// second. SDL sets aside what a chunk claims before reading it, so one lying length could make it
// ask for gigabytes; and a very low rate, widened to the device's 44.1 kHz, would blow up a small
// file into a huge one. The game's own sounds are 44.1 kHz WAV files; other formats SDL_mixer
// knows (its music decoders) are refused, as they never were the game's.
bool isPlayableWav(const void* bytes, std::size_t size);

// The telephone rate, the lowest in common use: widened to the device's rate and format, a sound
// grows at most about 44-fold (4-bit mono at 8 kHz to 16-bit stereo at 44.1 kHz).
constexpr unsigned kMinWavSampleRate = 8000;

} // namespace vessa::platform
