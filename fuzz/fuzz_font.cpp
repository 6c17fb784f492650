// SPDX-License-Identifier: GPL-3.0-or-later
// The HUD font: any bytes opened as a FreeType face, then every printable character rendered at
// the game's two text sizes, 30 px (the HUD and help) and 45 px (the game-over text), through
// the game's renderGlyph (TextRenderer::loadGlyph's FreeType part, with glyphCoverage) and
// GlyphSheet::pad (what the glyph sheet stores of it).
#include "QuietConsole.h"
#include "render/GlyphRaster.h"
#include "render/GlyphSheet.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace vessa::render;

namespace {
const int kPixelSizes[] = {30, 45};
constexpr char kFirstPrintable = ' ';
constexpr char kLastPrintable = '~';
FT_Library library = nullptr;
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    quendra::fuzz::quietConsole();
    if (FT_Init_FreeType(&library)) {
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(library, data, static_cast<FT_Long>(size), 0, &face)) {
        return 0;
    }
    for (int pixels : kPixelSizes) {
        setGlyphPixelSize(face, pixels);
        for (char c = kFirstPrintable; c <= kLastPrintable; ++c) {
            const RenderedGlyph glyph = renderGlyph(library, face, c);
            GlyphSheet::pad(glyph.coverage.empty() ? nullptr : glyph.coverage.data(), glyph.width, glyph.rows);
        }
    }
    FT_Done_Face(face);
    return 0;
}
