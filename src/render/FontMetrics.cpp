// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/FontMetrics.h"

#include "render/FontFile.h"
#include "render/GlyphRaster.h"

#include <algorithm>
#include <climits>

namespace vessa::render {

namespace {
// FreeType advances are 26.6 fixed point: whole pixels are the value shifted right by 6.
const int fixedPointShift = 6;
} // namespace

FontMetrics::FontMetrics(const std::string& fontFile) {
    if (FT_Init_FreeType(&library)) {
        library = nullptr;
        return;
    }
    // A font that cannot be opened leaves face null, and measure then returns an empty extent.
    openFontFile(library, fontFile, fontBytes, face);
}

FontMetrics::~FontMetrics() {
    // The face goes before the library it was made with.
    if (face) {
        FT_Done_Face(face);
    }
    if (library) {
        FT_Done_FreeType(library);
    }
}

FontMetrics::SizeTable& FontMetrics::tableFor(int pixelSize) {
    for (const auto& table : tables) {
        if (table->pixelSize == pixelSize) {
            return *table;
        }
    }
    // Each table is an allocation of its own, so references handed out earlier survive the list
    // growing.
    tables.push_back(std::make_unique<SizeTable>());
    tables.back()->pixelSize = pixelSize;
    return *tables.back();
}

// Renders a character once per size and answers from the table afterwards. Needs a face, which
// measure checks first.
const FontMetrics::Metrics& FontMetrics::glyph(char c, int pixelSize) {
    SizeTable& table = tableFor(pixelSize);
    // A plain char may be negative beyond ASCII; the cast keeps the index within 0 to 255.
    const auto index = static_cast<unsigned char>(c);
    if (table.known[index]) {
        return table.glyphs[index];
    }
    if (facePixelSize != pixelSize) {
        setGlyphPixelSize(face, pixelSize);
        facePixelSize = pixelSize;
    }
    const RenderedGlyph rendered = renderGlyph(library, face, c);
    Metrics m;
    m.width = rendered.width;
    m.rows = rendered.rows;
    // The fraction is dropped for each glyph: 640 and 650 both give 10 pixels.
    m.advanceX = rendered.advanceX >> fixedPointShift;
    m.advanceY = rendered.advanceY >> fixedPointShift;
    m.left = rendered.left;
    m.top = rendered.top;
    table.glyphs[index] = m;
    table.known[index] = true;
    return table.glyphs[index];
}

TextExtent FontMetrics::measure(const std::string& text, int pixelSize) {
    TextExtent extent;
    if (!face || pixelSize <= 0) {
        return extent;
    }
    // Inverted limits, so the first glyph with ink sets all four; without any, left stays above
    // right and the extent's ink box is left untouched.
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    // The pen moves as the renderer's: whole-pixel advances, a newline down by the height of
    // an H plus its top bearing.
    int penX = 0, penY = 0, lineWidth = 0;
    for (char c : text) {
        if (c == '\n') {
            const Metrics& h = glyph('H', pixelSize);
            penX = 0;
            penY += h.rows + h.top;
            lineWidth = 0;
            continue;
        }
        const Metrics& g = glyph(c, pixelSize);
        if (g.width > 0 && g.rows > 0) {
            left = std::min(left, penX + g.left);
            right = std::max(right, penX + g.left + g.width);
            // Here y grows downwards: with the pen at 0, a top of 9 and 12 rows span -9 to 3.
            top = std::min(top, penY - g.top);
            bottom = std::max(bottom, penY - g.top + g.rows);
        }
        penX += g.advanceX;
        penY -= g.advanceY;
        lineWidth += g.advanceX;
        // Advances count even for glyphs without ink, so a line's spaces can make it wider than
        // its ink box.
        extent.widest = std::max(extent.widest, lineWidth);
    }
    if (left < right) {
        extent.inkLeft = left;
        extent.inkTop = top;
        extent.inkRight = right;
        extent.inkBottom = bottom;
    }
    return extent;
}

} // namespace vessa::render
