// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/FieldSeed.h"

#include <cstdlib>
#include <iostream>
#include <limits>

namespace vessa::app {

// Builds the number digit by digit in a wider type, and the environment lookup hands its raw text
// to the same parser, which takes null and empty text itself.
std::optional<std::uint32_t> parseFieldSeed(const char* text) {
    if (text == nullptr || *text == '\0') {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    for (const char* c = text; *c != '\0'; ++c) {
        if (*c < '0' || *c > '9') {
            return std::nullopt;
        }
        value = value * 10 + static_cast<std::uint64_t>(*c - '0');
        // Checked after each digit, so the 64-bit value stays at or below 42949672959 and cannot
        // wrap however long the text; 4294967296 is refused at its last digit.
        if (value > std::numeric_limits<std::uint32_t>::max()) {
            return std::nullopt;
        }
    }
    return static_cast<std::uint32_t>(value);
}

std::optional<std::uint32_t> fieldSeedFromEnvironment() {
    const char* text = std::getenv(kFieldSeedVariable);
    const std::optional<std::uint32_t> seed = parseFieldSeed(text);
    // The parser gives the same empty result for unset, empty and malformed text, so the text is
    // tested again here, null before it is dereferenced.
    if (text != nullptr && *text != '\0' && !seed) {
        std::cout << kFieldSeedVariable << " is not a whole number from 0 to "
                  << std::numeric_limits<std::uint32_t>::max() << ": every field is new" << std::endl;
    }
    return seed;
}

} // namespace vessa::app
