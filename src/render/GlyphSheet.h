// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "platform/Gl.h"
#include "platform/GlName.h"

#include <vector>

namespace vessa::render {

// The glyph bitmaps of one pixel size in one array texture, a glyph per layer, so a whole text
// block draws with one texture and one draw call.
//
// Each glyph sits at the corner of its layer and is sampled as if it were a texture of its own
// with GL_LINEAR and GL_CLAMP_TO_EDGE: the layer sides are powers of two, so the coordinate
// scaled into the layer (glyph size / layer side) is exact, and the column to the right of the
// glyph and the row below it repeat its edge, as clamping would. A glyph's coverage therefore
// comes out bit for bit as it would from its own texture.
class GlyphSheet {
public:
    explicit GlyphSheet(int pixelSize);

    // Adds a FreeType coverage bitmap (rows top first, `width` bytes each) and returns its layer.
    // May move the sheet to a new, larger texture: read texture() again afterwards. A glyph many
    // times larger than the pixel size gets a layer without pixels.
    int add(const unsigned char* coverage, int width, int rows);

    int pixelSize() const { return size; }
    GLuint texture() const { return arrayTexture.id(); }
    int side() const { return layerSide; }

    // A glyph as its layer holds it; `padded` is empty for a glyph without pixels.
    struct Bitmap {
        int width = 0;
        int rows = 0;
        std::vector<unsigned char> padded; // (width + 1) x (rows + 1), edges repeated
    };
    // The bitmap add() stores for a coverage bitmap (null for none); needs no OpenGL.
    static Bitmap pad(const unsigned char* coverage, int width, int rows);

private:
    void allocate(int newSide, int newLayers);
    void upload(int layer) const;

    int size;
    gl::TextureName arrayTexture;
    int layerSide = 0;
    int layerCount = 0;
    std::vector<Bitmap> bitmaps;
};

} // namespace vessa::render
