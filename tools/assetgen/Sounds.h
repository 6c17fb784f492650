// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

// Synthesised sounds, 16-bit PCM stereo at 44.1 kHz.
namespace sounds {
constexpr int sampleRate = 44100;
bool ambientDrone(const std::string& path); // 30 s, loops without a click
bool crash(const std::string& path);        // about 3 s
} // namespace sounds
