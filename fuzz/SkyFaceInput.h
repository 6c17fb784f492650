// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <array>
#include <cstddef>
#include <string_view>

namespace quendra::fuzz {

// The sky box target's input: the six face files in cube-map order (right, left, bottom, top,
// front, back), each followed by the separator "QSKYFACE" (the last one's may be left out). Faces
// missing at the end are empty files, which the game treats like undecodable ones. A separator
// rather than length fields keeps the faces apart while libFuzzer grows and shrinks them.
inline constexpr std::string_view kSkyFaceSeparator = "QSKYFACE";

inline std::array<std::string_view, 6> splitSkyFaces(std::string_view input) {
    std::array<std::string_view, 6> faces;
    for (std::string_view& face : faces) {
        const std::size_t end = input.find(kSkyFaceSeparator);
        face = input.substr(0, end);
        input = end == std::string_view::npos ? std::string_view() : input.substr(end + kSkyFaceSeparator.size());
    }
    return faces;
}

} // namespace quendra::fuzz
