// SPDX-License-Identifier: GPL-3.0-or-later
#include "TextPainter.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <vector>

// Draws single lines of text by blending FreeType glyph bitmaps into an image. If the library or
// the font cannot be opened, face stays null: measure() then returns 0 and nothing is drawn, which
// callers can detect with ok(). measure() and draw() both set the size of the one shared face and
// overwrite its glyph slot, so a painter must not be used from two threads at once.
TextPainter::TextPainter(const std::string& fontFile)
{
    FT_Library lib;
    if (FT_Init_FreeType(&lib)) return;
    // Stored before the font is opened, so the destructor releases the library even when the font
    // fails.
    library = lib;
    FT_Face f;
    if (FT_New_Face(lib, fontFile.c_str(), 0, &f)) return;
    face = f;
}

TextPainter::~TextPainter()
{
    // The face goes first, because closing the library also destroys the faces that belong to it.
    if (face) FT_Done_Face(FT_Face(face));
    if (library) FT_Done_FreeType(FT_Library(library));
}

int TextPainter::measure(const std::string& text, int pixelSize)
{
    if (!face) return 0;
    FT_Face f = FT_Face(face);
    FT_Set_Pixel_Sizes(f, 0, FT_UInt(pixelSize));
    int width = 0;
    // Each byte is looked up as one character code, so a UTF-8 character of two bytes counts as
    // two glyphs.
    for (unsigned char c : text) {
        if (FT_Load_Char(f, c, FT_LOAD_DEFAULT)) continue;
        // Advances are in 1/64 pixel: 640 becomes 10. draw() moves its pen the same way, so
        // alignment matches the drawn width.
        width += int(f->glyph->advance.x >> 6);
    }
    return width;
}

void TextPainter::draw(Image& img, const std::string& text, int x, int y, int pixelSize, glm::vec3 color, int align,
                       float opacity)
{
    if (!face) return;
    int w = measure(text, pixelSize);
    int pen = align == 1 ? x - w / 2 : align == 2 ? x - w : x;
    FT_Face f = FT_Face(face);
    FT_Set_Pixel_Sizes(f, 0, FT_UInt(pixelSize));
    for (unsigned char c : text) {
        if (FT_Load_Char(f, c, FT_LOAD_RENDER)) continue;
        FT_GlyphSlot g = f->glyph;
        for (unsigned r = 0; r < g->bitmap.rows; ++r)
            for (unsigned col = 0; col < g->bitmap.width; ++col) {
                // Rows are pitch bytes apart, which can be more than the bitmap's width.
                float a = g->bitmap.buffer[r * g->bitmap.pitch + col] / 255.0f;
                // bitmap_top counts upwards from the baseline while image rows count downwards,
                // hence the subtraction.
                if (a > 0) img.blend(pen + g->bitmap_left + int(col), y - g->bitmap_top + int(r), color, a * opacity);
            }
        pen += int(g->advance.x >> 6);
    }
}

void TextPainter::drawGlowing(Image& img, const std::string& text, int x, int y, int pixelSize, glm::vec3 color,
                              glm::vec3 glow, int align)
{
    // Render into a mask, blur it for the glow, then draw the crisp text on top.
    Image mask(img.width(), img.height(), glm::vec4(0));
    draw(mask, text, x, y, pixelSize, glm::vec3(1), align);
    const int radius = std::max(4, pixelSize / 10);
    // Only the box around the text (plus the blur reach) needs blurring.
    int w = measure(text, pixelSize);
    int left = align == 1 ? x - w / 2 : align == 2 ? x - w : x;
    // Three blur passes reach 3 * radius, so a margin of 4 * radius holds the whole halo.
    int bx0 = std::max(0, left - 4 * radius), bx1 = std::min(img.width(), left + w + 4 * radius);
    int by0 = std::max(0, y - pixelSize - 4 * radius), by1 = std::min(img.height(), y + pixelSize / 3 + 4 * radius);
    int bw = bx1 - bx0, bh = by1 - by0;
    if (bw <= 0 || bh <= 0) return;
    std::vector<float> a(size_t(bw) * bh), b(a.size());
    for (int yy = 0; yy < bh; ++yy)
        for (int xx = 0; xx < bw; ++xx)
            a[size_t(yy) * bw + xx] = mask.at(bx0 + xx, by0 + yy).a;
    // Repeated box blurs approach a Gaussian. Each pass goes across from a into b, then down from
    // b into a, so the result ends up in a.
    for (int pass = 0; pass < 3; ++pass) {
        for (int yy = 0; yy < bh; ++yy)
            for (int xx = 0; xx < bw; ++xx) {
                float s = 0;
                for (int k = -radius; k <= radius; ++k)
                    s += a[size_t(yy) * bw + std::clamp(xx + k, 0, bw - 1)];
                b[size_t(yy) * bw + xx] = s / (2 * radius + 1);
            }
        for (int yy = 0; yy < bh; ++yy)
            for (int xx = 0; xx < bw; ++xx) {
                float s = 0;
                for (int k = -radius; k <= radius; ++k)
                    s += b[size_t(std::clamp(yy + k, 0, bh - 1)) * bw + xx];
                a[size_t(yy) * bw + xx] = s / (2 * radius + 1);
            }
    }
    for (int yy = 0; yy < bh; ++yy)
        for (int xx = 0; xx < bw; ++xx)
            img.add(bx0 + xx, by0 + yy, glow * a[size_t(yy) * bw + xx] * 1.6f);
    draw(img, text, x, y, pixelSize, color, align);
}
