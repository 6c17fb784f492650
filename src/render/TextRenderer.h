// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "platform/Gl.h"
#include "render/GlyphSheet.h"
#include "render/TextAlign.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <memory>
#include <string>
#include <vector>

namespace vessa::assets {
class Shader;
}

namespace vessa::render {

class FontMetrics;
namespace hud {
class ScreenTextRoom;
}

struct Glyph {
    char character = 0;
    int pixelSize = 0;
    int width = 0;
    int rows = 0;
    int advanceX = 0;
    int advanceY = 0;
    int left = 0;
    int top = 0;
    GLuint texture = 0; // the array texture of the glyph's sheet
    int layer = 0;      // its layer there
};

// One character's quad in normalised device coordinates: top-left corner and size; and where
// its glyph lies in its sheet: the part of the layer it covers, and the layer.
struct GlyphQuad {
    float x0 = 0.0f;
    float y0 = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    GLuint texture = 0;
    float sExtent = 0.0f;
    float tExtent = 0.0f;
    int layer = 0;
};

// All text on screen: FreeType glyphs drawn as textured quads in normalised device coordinates,
// one upload and one draw per text block.
class TextRenderer {
public:
    // For a window of that size and content scale; the frame loop tells it of every change.
    TextRenderer(int screenWidth, int screenHeight, float contentScale);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    void initFreeType();
    void loadGlyph(char c);
    // FT_Set_Pixel_Sizes with the same height and width, then fontPixelSize.
    void setPixelSize(int pixels);
    // Where the game's text blocks go in the window as it is now (size and content scale), each
    // sized for the text it shows.
    hud::ScreenTextRoom& textRoom();
    // Lays the text out as renderText draws it (loading glyphs as needed) and returns the
    // width of its widest line. `quads` is cleared first. Nothing is laid out while the
    // screen has no area.
    float layoutText(const std::string& text, float x, float y, TextAlign alignment, std::vector<GlyphQuad>& quads);

    FT_Library library = nullptr;
    std::vector<unsigned char> fontBytes; // the face reads them for as long as it lives
    FT_Face face = nullptr;
    FT_GlyphSlot glyphSlot = nullptr;
    int screenWidth = 0;
    int screenHeight = 0;
    float contentScale = 1.0f;
    int fontPixelSize = 0;
    float textColor[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    std::unique_ptr<assets::Shader> shader;
    gl::VertexArrayName vertexArray;
    gl::BufferName vertexBuffer;
    int fontCoordsLocation = -1;
    int glyphPlaceLocation = -1;
    int colorLocation = -1;
    std::vector<Glyph> glyphCache;
    std::vector<GlyphSheet> sheets; // one per pixel size
    // Kept between calls so that drawing text does not allocate once the longest text was seen.
    std::vector<GlyphQuad> quadScratch;
    std::vector<float> vertexScratch;
    Glyph currentGlyph;
    bool initialized = false;

private:
    // The font measured apart from the glyphs drawn, so that trying sizes uploads nothing.
    std::unique_ptr<FontMetrics> metrics;
    std::unique_ptr<hud::ScreenTextRoom> room;
};

// Draws a text block with the renderer's current pixel size and colour.
void renderText(TextRenderer& r, const std::string& text, float x, float y, TextAlign alignment);

} // namespace vessa::render
