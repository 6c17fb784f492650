// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstddef>
#include <memory>
#include <vector>

namespace vessa::assets {

// One level of a texture's mipmap chain: 4 bytes a texel, rows bottom first, no padding.
struct MipmapLevel {
    int width = 0;
    int height = 0;
    std::unique_ptr<unsigned char[]> texels;
};

// The smaller levels of a 32-bit picture's mipmap chain, made on the CPU the way OpenGL's
// generator makes them on this platform's renderer (Mesa): each texel of a level is the mean of a
// 2 x 2 block of the level above, taken as the rounded means of its two rows' pairs and the
// rounded mean of those. Made on a helper thread, the chain costs the thread that owns the
// context only its upload. Only where both sides are powers of two: there each level halves the
// one above exactly, while with other sides the generator's filter reads between texels.
class MipmapChain {
public:
    static bool fits(int width, int height);
    // Levels 1 down to 1 x 1 of a picture that fits.
    static std::vector<MipmapLevel> below(const unsigned char* texels, int width, int height);
};

} // namespace vessa::assets
