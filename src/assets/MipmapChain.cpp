// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/MipmapChain.h"

#include <algorithm>

namespace vessa::assets {

namespace {
constexpr int kChannels = 4;

bool isPowerOfTwo(int side) {
    return side > 0 && (side & (side - 1)) == 0;
}

// The generator's filter halfway between two texels: their mean, a half rounded up.
unsigned char mean(unsigned char a, unsigned char b) {
    return static_cast<unsigned char>((a + b + 1) >> 1);
}

MipmapLevel halve(const unsigned char* above, int width, int height) {
    MipmapLevel level;
    level.width = std::max(1, width / 2);
    level.height = std::max(1, height / 2);
    // Every texel is written below: the level needs no clearing first.
    level.texels.reset(
        new unsigned char[static_cast<std::size_t>(level.width) * static_cast<std::size_t>(level.height) * kChannels]);
    // A side already 1 texel long is not halved: its one texel is read twice.
    const int nextColumn = width > 1 ? kChannels : 0;
    const std::size_t nextRow = height > 1 ? static_cast<std::size_t>(width) * kChannels : 0;
    unsigned char* out = level.texels.get();
    for (int y = 0; y < level.height; ++y) {
        const unsigned char* row =
            above + static_cast<std::size_t>(y) * 2 * static_cast<std::size_t>(width) * kChannels;
        for (int x = 0; x < level.width; ++x) {
            const unsigned char* texel = row + static_cast<std::size_t>(x) * 2 * kChannels;
            for (int c = 0; c < kChannels; ++c) {
                const unsigned char lower = mean(texel[c], texel[nextColumn + c]);
                const unsigned char upper = mean(texel[nextRow + c], texel[nextRow + nextColumn + c]);
                *out++ = mean(lower, upper);
            }
        }
    }
    return level;
}
} // namespace

bool MipmapChain::fits(int width, int height) {
    return isPowerOfTwo(width) && isPowerOfTwo(height);
}

std::vector<MipmapLevel> MipmapChain::below(const unsigned char* texels, int width, int height) {
    std::vector<MipmapLevel> levels;
    const unsigned char* above = texels;
    while (width > 1 || height > 1) {
        levels.push_back(halve(above, width, height));
        above = levels.back().texels.get();
        width = levels.back().width;
        height = levels.back().height;
    }
    return levels;
}

} // namespace vessa::assets
