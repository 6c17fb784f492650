// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/GlyphRaster.h"

#include "render/GlyphCoverage.h"

#include <cstdio>
#include <iostream>

namespace vessa::render {

// Sets a face's size and renders single characters from it into self-contained records. The size
// is state kept in the face, so it must be set before rendering.
void setGlyphPixelSize(FT_Face face, int pixels) {
    // Width 0 makes FreeType use the height for both.
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixels));
}

RenderedGlyph renderGlyph(FT_Library library, FT_Face face, char c) {
    if (FT_Load_Char(face, static_cast<FT_ULong>(static_cast<int>(static_cast<signed char>(c))), FT_LOAD_RENDER)) {
        std::printf("freetype is unable to load char: %c\n", c);
        std::fflush(stdout);
        std::cout << std::endl;
    }
    // The face owns this one slot and the next load overwrites it, so everything needed is copied
    // out.
    const FT_GlyphSlot slot = face->glyph;
    RenderedGlyph glyph;
    glyph.width = static_cast<int>(slot->bitmap.width);
    glyph.rows = static_cast<int>(slot->bitmap.rows);
    glyph.advanceX = static_cast<int>(slot->advance.x);
    glyph.advanceY = static_cast<int>(slot->advance.y);
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    glyph.coverage = glyphCoverage(library, slot->bitmap);
    return glyph;
}

} // namespace vessa::render
