// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/TextRenderer.h"

#include "assets/Shader.h"
#include "platform/ConsolePause.h"
#include "platform/DataPath.h"
#include "platform/StartupClock.h"
#include "render/FontFile.h"
#include "render/FontMetrics.h"
#include "render/GlyphRaster.h"
#include "render/ScreenTextRoom.h"

#include <algorithm>

using vessa::assets::Shader;
using vessa::platform::StartupClock;

namespace vessa::render {

namespace {
const char* const fontPath = "data\\Playtime.otf";
const int startPixelSize = 30;
// FreeType advances are 26.6 fixed point: whole pixels are the value shifted right by 6.
const int fixedPointShift = 6;
// Per vertex: x, y, s, t ("fontCoords"), then the glyph's extent in its layer and the layer ("glyphPlace").
const int floatsPerVertex = 7;
const int placeOffset = 4;
const char* const figureCharacters = "0123456789-";
// Room for the longest text block (the help screen's, under a thousand characters), so the
// per-frame layout never grows its buffers once play is under way.
const std::size_t reservedGlyphs = 1024;
// Two triangles per character, in the order a four-vertex strip is split into.
const int cornersPerQuad = 6;
const int stripCorner[cornersPerQuad] = {0, 1, 2, 2, 1, 3};
} // namespace

namespace {
GlyphSheet& sheetFor(std::vector<GlyphSheet>& sheets, int pixelSize) {
    for (GlyphSheet& sheet : sheets) {
        if (sheet.pixelSize() == pixelSize) {
            return sheet;
        }
    }
    sheets.emplace_back(pixelSize);
    return sheets.back();
}
} // namespace

TextRenderer::TextRenderer(int screenWidth, int screenHeight, float contentScale)
    : screenWidth(screenWidth), screenHeight(screenHeight), contentScale(contentScale) {
    StartupClock::Scope timed(StartupClock::Font);
    shader = std::make_unique<Shader>("data\\shaders\\FontShader.vert", "data\\shaders\\FontShader.frag");
    initFreeType();
    // The HUD's figures change all game long: their glyphs are cached now, so that a digit shown
    // for the first time does not allocate in the middle of play.
    for (const char* c = figureCharacters; *c; ++c) {
        loadGlyph(*c);
    }
    quadScratch.reserve(reservedGlyphs);
    vertexScratch.reserve(reservedGlyphs * cornersPerQuad * floatsPerVertex);
}

TextRenderer::~TextRenderer() {
    if (face) {
        FT_Done_Face(face);
    }
    if (library) {
        FT_Done_FreeType(library);
    }
    // The vertex array, the buffer, the program and the glyph sheets release their GL names themselves.
}

void TextRenderer::initFreeType() {
    if (initialized) {
        return;
    }
    if (FT_Init_FreeType(&library)) {
        vessa::platform::missingDataExit("couldn't init freetype\n");
    }
    initialized = true;
    if (!openFontFile(library, vessa::platform::nativePath(fontPath), fontBytes, face)) {
        vessa::platform::missingDataExit("couldn't open font");
    }
    textColor[0] = textColor[1] = textColor[2] = textColor[3] = 1.0f;
    metrics = std::make_unique<FontMetrics>(vessa::platform::nativePath(fontPath));
    fontPixelSize = startPixelSize;
    setGlyphPixelSize(face, startPixelSize);
    glyphSlot = face->glyph;

    glUseProgram(shader->programHandle.id());
    vertexArray = gl::VertexArrayName::make();
    glBindVertexArray(vertexArray.id());
    vertexBuffer = gl::BufferName::make();
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer.id());
    fontCoordsLocation = glGetAttribLocation(shader->programHandle.id(), "fontCoords");
    glyphPlaceLocation = glGetAttribLocation(shader->programHandle.id(), "glyphPlace");
    colorLocation = glGetUniformLocation(shader->programHandle.id(), "color");
    const GLsizei stride = floatsPerVertex * sizeof(float);
    if (fontCoordsLocation >= 0) {
        glEnableVertexAttribArray(static_cast<GLuint>(fontCoordsLocation));
        glVertexAttribPointer(static_cast<GLuint>(fontCoordsLocation), 4, GL_FLOAT, GL_FALSE, stride, nullptr);
    }
    if (glyphPlaceLocation >= 0) {
        glEnableVertexAttribArray(static_cast<GLuint>(glyphPlaceLocation));
        glVertexAttribPointer(static_cast<GLuint>(glyphPlaceLocation), 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(placeOffset * sizeof(float)));
    }
    glBindVertexArray(0);
    glUseProgram(0);
}

void TextRenderer::setPixelSize(int pixels) {
    setGlyphPixelSize(face, pixels);
    fontPixelSize = pixels;
}

hud::ScreenTextRoom& TextRenderer::textRoom() {
    if (!room) {
        room = std::make_unique<hud::ScreenTextRoom>(*metrics);
    }
    room->fitWindow(hud::TextWindow{screenWidth, screenHeight, contentScale});
    return *room;
}

void TextRenderer::loadGlyph(char c) {
    for (const Glyph& g : glyphCache) {
        if (g.character == c && g.pixelSize == fontPixelSize) {
            currentGlyph = g;
            return;
        }
    }
    const RenderedGlyph rendered = renderGlyph(library, face, c);
    Glyph g;
    g.character = c;
    g.pixelSize = fontPixelSize;
    g.width = rendered.width;
    g.rows = rendered.rows;
    g.advanceX = rendered.advanceX;
    g.advanceY = rendered.advanceY;
    g.left = rendered.left;
    g.top = rendered.top;

    GlyphSheet& sheet = sheetFor(sheets, fontPixelSize);
    g.layer = sheet.add(rendered.coverage.empty() ? nullptr : rendered.coverage.data(), g.width, g.rows);
    g.texture = sheet.texture();
    // A sheet that grew moved to a new texture; its older glyphs follow.
    for (Glyph& cached : glyphCache) {
        if (cached.pixelSize == fontPixelSize) {
            cached.texture = g.texture;
        }
    }

    currentGlyph = g;
    glyphCache.push_back(g);
}

float TextRenderer::layoutText(const std::string& text, float x, float y, TextAlign alignment,
                               std::vector<GlyphQuad>& quads) {
    quads.clear();
    // A minimised window has no pixels to measure text in.
    if (screenWidth <= 0 || screenHeight <= 0) {
        return 0.0f;
    }
    const float sx = 2.0f / static_cast<float>(screenWidth);
    const float sy = 2.0f / static_cast<float>(screenHeight);

    // Width pass: the widest line decides where a centred or right-aligned block starts.
    float widest = 0.0f;
    float lineWidth = 0.0f;
    for (char c : text) {
        if (c == '\n') {
            lineWidth = 0.0f;
            continue;
        }
        loadGlyph(c);
        lineWidth += static_cast<float>(currentGlyph.advanceX >> fixedPointShift) * sx;
        widest = std::max(widest, lineWidth);
    }
    float shift = 0.0f;
    if (alignment == Center) {
        shift = widest * 0.5f;
    } else if (alignment == Right) {
        shift = widest;
    }

    float penX = x;
    float penY = y;
    for (char c : text) {
        if (c == '\n') {
            loadGlyph('H');
            penX = x;
            penY -= static_cast<float>(currentGlyph.rows + currentGlyph.top) * sy;
            continue;
        }
        loadGlyph(c);
        GlyphQuad q;
        q.x0 = penX + static_cast<float>(currentGlyph.left) * sx - shift;
        q.y0 = penY + static_cast<float>(currentGlyph.top) * sy;
        q.width = static_cast<float>(currentGlyph.width) * sx;
        q.height = static_cast<float>(currentGlyph.rows) * sy;
        q.texture = currentGlyph.texture;
        const float side = static_cast<float>(sheetFor(sheets, fontPixelSize).side());
        q.sExtent = static_cast<float>(currentGlyph.width) / side;
        q.tExtent = static_cast<float>(currentGlyph.rows) / side;
        q.layer = currentGlyph.layer;
        quads.push_back(q);
        penX += static_cast<float>(currentGlyph.advanceX >> fixedPointShift) * sx;
        penY += static_cast<float>(currentGlyph.advanceY >> fixedPointShift) * sy;
    }
    return widest;
}

void renderText(TextRenderer& renderer, const std::string& text, float x, float y, TextAlign alignment) {
    TextRenderer* r = &renderer;
    glBindVertexArray(r->vertexArray.id());
    glBindBuffer(GL_ARRAY_BUFFER, r->vertexBuffer.id());
    glUseProgram(r->shader->programHandle.id());
    glUniform4f(r->colorLocation, r->textColor[0], r->textColor[1], r->textColor[2], r->textColor[3]);

    std::vector<GlyphQuad>& quads = r->quadScratch;
    r->layoutText(text, x, y, alignment, quads);
    // Every glyph of a block has the block's pixel size and so lies in one sheet.
    std::vector<float>& vertices = r->vertexScratch;
    vertices.clear();
    for (const GlyphQuad& q : quads) {
        // The corners of the character's quad as (x, y, s, t), s and t running over the glyph.
        const float corners[4][4] = {
            {q.x0, q.y0, 0.0f, 0.0f},
            {q.x0 + q.width, q.y0, 1.0f, 0.0f},
            {q.x0, q.y0 - q.height, 0.0f, 1.0f},
            {q.x0 + q.width, q.y0 - q.height, 1.0f, 1.0f},
        };
        for (int corner : stripCorner) {
            vertices.insert(vertices.end(), corners[corner], corners[corner] + 4);
            vertices.push_back(q.sExtent);
            vertices.push_back(q.tExtent);
            vertices.push_back(static_cast<float>(q.layer));
        }
    }
    if (!quads.empty()) {
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
                     GL_DYNAMIC_DRAW);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D_ARRAY, quads.front().texture);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(quads.size()) * cornersPerQuad);
    }

    glBindTexture(GL_TEXTURE_2D_ARRAY, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindVertexArray(0);
}

} // namespace vessa::render
