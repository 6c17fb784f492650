// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <ft2build.h>
#include FT_FREETYPE_H

#include <vector>

namespace vessa::render {

// A character of the HUD font as FreeType renders it, ready for the glyph sheet: the slot's
// metrics and its coverage (see glyphCoverage). No OpenGL here, so the font can be read
// without a window.
struct RenderedGlyph {
    int width = 0;
    int rows = 0;
    int advanceX = 0; // 26.6 fixed point, as FreeType gives it
    int advanceY = 0;
    int left = 0;
    int top = 0;
    std::vector<unsigned char> coverage; // width x rows, or empty
};

// The size later renderGlyph calls render at: `pixels` high and wide.
void setGlyphPixelSize(FT_Face face, int pixels);

// Loads and renders `c` at the face's current size. A character FreeType cannot load is reported
// on the console and takes whatever the glyph slot still holds, as the text renderer always has.
RenderedGlyph renderGlyph(FT_Library library, FT_Face face, char c);

} // namespace vessa::render
