// SPDX-License-Identifier: GPL-3.0-or-later
// Prints the game font's glyphs as the game's text renderer uploads them, for the end-to-end
// tests' HUD reader: it predicts the text pixels on screen from these bitmaps.
//
//   quendra_hud_glyphs FONT PIXELS
//
// One line per printable ASCII character:
//   glyph CODE WIDTH ROWS ADVANCE_X ADVANCE_Y LEFT TOP HEX
// HEX holds WIDTH * ROWS coverage bytes, row by row from the top, read from the start of
// FreeType's bitmap buffer exactly as the game hands it to glTexImage2D (tightly packed).
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <cstdlib>

namespace {
const char firstPrintable = ' ';
const char lastPrintable = '~';
} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s FONT PIXELS\n", argv[0]);
        return 2;
    }
    const int pixels = std::atoi(argv[2]);
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&library) || FT_New_Face(library, argv[1], 0, &face)) {
        std::fprintf(stderr, "cannot open font %s\n", argv[1]);
        return 1;
    }
    // The same calls as the game's TextRenderer::setPixelSize and loadGlyph.
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixels));
    int status = 0;
    for (char c = firstPrintable; c <= lastPrintable; ++c) {
        if (FT_Load_Char(face, static_cast<FT_ULong>(static_cast<int>(static_cast<signed char>(c))), FT_LOAD_RENDER)) {
            std::fprintf(stderr, "cannot load glyph %d\n", c);
            status = 1;
            continue;
        }
        const FT_GlyphSlot slot = face->glyph;
        const unsigned width = slot->bitmap.width;
        const unsigned rows = slot->bitmap.rows;
        std::printf("glyph %d %u %u %ld %ld %d %d ", c, width, rows, static_cast<long>(slot->advance.x),
                    static_cast<long>(slot->advance.y), slot->bitmap_left, slot->bitmap_top);
        for (unsigned i = 0; i < width * rows; ++i) {
            std::printf("%02x", slot->bitmap.buffer[i]);
        }
        std::printf("\n");
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return status;
}
