// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/GlyphCoverage.h"

#include FT_BITMAP_H

#include <cstdlib>

namespace vessa::render {

// Converts a FreeType bitmap of any depth to one byte a pixel in a temporary bitmap, then copies
// it row by row into a tightly packed, top-first vector, stretching the levels to 0..255. The
// temporary is released on both paths after its initialisation.
std::vector<unsigned char> glyphCoverage(FT_Library library, const FT_Bitmap& bitmap) {
    const unsigned width = bitmap.width;
    const unsigned rows = bitmap.rows;
    if (width == 0 || rows == 0 || bitmap.buffer == nullptr) {
        return {};
    }
    // One byte a pixel, each row `width` bytes apart; levels 0 .. num_grays - 1.
    FT_Bitmap grey;
    FT_Bitmap_Init(&grey);
    // Fewer than two levels would make `top` zero or less, and it is the divisor below.
    if (FT_Bitmap_Convert(library, &bitmap, &grey, 1) != 0 || grey.num_grays < 2 || grey.width != width ||
        grey.rows != rows) {
        FT_Bitmap_Done(library, &grey);
        return {};
    }
    const unsigned top = static_cast<unsigned>(grey.num_grays - 1);
    const unsigned stride = static_cast<unsigned>(std::abs(grey.pitch));
    std::vector<unsigned char> coverage(static_cast<size_t>(width) * rows);
    for (unsigned y = 0; y < rows; ++y) {
        // A negative pitch stores the bottom row first.
        const unsigned stored = grey.pitch >= 0 ? y : rows - 1 - y;
        const unsigned char* source = grey.buffer + static_cast<size_t>(stored) * stride;
        for (unsigned x = 0; x < width; ++x) {
            // With 4 grey levels `top` is 3, so level 2 becomes 2 * 255 / 3 = 170; with 256 levels
            // values stay unchanged.
            coverage[static_cast<size_t>(y) * width + x] = static_cast<unsigned char>(source[x] * 255u / top);
        }
    }
    FT_Bitmap_Done(library, &grey);
    return coverage;
}

} // namespace vessa::render
