// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/PngChunks.h"

#include <cstdint>
#include <cstring>

namespace vessa::assets {

namespace {
const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// Length, type, then the data, then its check sum.
constexpr std::size_t kChunkFrame = 12;

std::uint32_t bigEndian32(const unsigned char* at) {
    return static_cast<std::uint32_t>(at[0]) << 24 | static_cast<std::uint32_t>(at[1]) << 16 |
           static_cast<std::uint32_t>(at[2]) << 8 | static_cast<std::uint32_t>(at[3]);
}
} // namespace

bool pngChunksFit(const unsigned char* bytes, std::size_t size) {
    if (size < sizeof kSignature || std::memcmp(bytes, kSignature, sizeof kSignature) != 0) {
        return true;
    }
    std::size_t offset = sizeof kSignature;
    // A file cut off inside a chunk's frame is left to libpng, which then just finds its end.
    while (size - offset >= kChunkFrame) {
        const std::uint32_t length = bigEndian32(bytes + offset);
        if (length > size - offset - kChunkFrame) {
            return false;
        }
        if (std::memcmp(bytes + offset + 4, "IEND", 4) == 0) {
            return true;
        }
        offset += kChunkFrame + length;
    }
    return true;
}

} // namespace vessa::assets
