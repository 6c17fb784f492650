// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <ft2build.h>
#include FT_FREETYPE_H

#include <vector>

namespace vessa::render {

// A rendered glyph's coverage as the glyph sheet takes it: one byte a pixel from 0 to 255,
// rows top first, exactly `width` bytes each. FreeType's own bitmap may differ in every
// respect: rows padded past the width, stored bottom first (negative pitch), or one bit a pixel
// (fonts with bitmap strikes), and other depths. Empty for a glyph without pixels, or when
// FreeType cannot convert the bitmap.
std::vector<unsigned char> glyphCoverage(FT_Library library, const FT_Bitmap& bitmap);

} // namespace vessa::render
