// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/WavCheck.h"

#include <cstdint>
#include <cstring>

namespace vessa::platform {

namespace {
// "RIFF", the file's length, "WAVE".
constexpr std::size_t kRiffHeader = 12;
// Each chunk: four letters, then the length of its data, which is padded to an even length.
constexpr std::size_t kChunkHeader = 8;
// The format chunk: format tag (2 bytes), channels (2), then the sample rate (4).
constexpr std::size_t kSampleRateOffset = 4;

std::uint32_t littleEndian32(const unsigned char* at) {
    return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
           static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24;
}
} // namespace

bool isPlayableWav(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    if (!bytes || size < kRiffHeader || std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0) {
        return false;
    }
    bool hasFormat = false;
    std::size_t offset = kRiffHeader;
    while (size - offset >= kChunkHeader) {
        const unsigned char* chunk = bytes + offset;
        const std::uint32_t length = littleEndian32(chunk + 4);
        if (length > size - offset - kChunkHeader) {
            return false;
        }
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (length < kSampleRateOffset + 4 ||
                littleEndian32(chunk + kChunkHeader + kSampleRateOffset) < kMinWavSampleRate) {
                return false;
            }
            hasFormat = true;
        }
        // The pad byte after an odd length may be missing at the very end.
        offset += kChunkHeader + length + (length & 1u);
        if (offset > size) {
            break;
        }
    }
    return hasFormat;
}

} // namespace vessa::platform
