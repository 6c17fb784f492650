#include "render/TextRenderer.h"

TextRenderer::TextRenderer() {}
TextRenderer::~TextRenderer() {}
void TextRenderer::initFreeType() {}
void TextRenderer::loadGlyph(char) {}
void TextRenderer::setPixelSize(int pixels) { fontPixelSize = pixels; }
void renderText(const std::string&, float, float, TextAlign) {}
