// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <optional>

namespace vessa::app {

// The waste field is new on every start and restart. Setting QUENDRA_SEED to a whole number
// (0 to 4294967295) makes every field the same one, so a field can be flown again: to show
// someone a fault, or to give the end-to-end tests a known start view.
inline constexpr const char* kFieldSeedVariable = "QUENDRA_SEED";

// The seed a setting's text names; nothing for no text, or for anything but plain decimal
// digits within range.
std::optional<std::uint32_t> parseFieldSeed(const char* text);

// The seed QUENDRA_SEED names. Unset or empty, it names none; any other value that names none
// is reported on the console and left out.
std::optional<std::uint32_t> fieldSeedFromEnvironment();

} // namespace vessa::app
