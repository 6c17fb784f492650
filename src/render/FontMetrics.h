// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "render/TextMeasure.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace vessa::render {

// The HUD font's glyph metrics as FreeType renders them for the text renderer (the same calls),
// for measuring text without a window.
class FontMetrics : public TextMeasure {
public:
    // `fontFile` is a path as the system takes it. ok() is false when it cannot be opened.
    explicit FontMetrics(const std::string& fontFile);
    ~FontMetrics() override;
    FontMetrics(const FontMetrics&) = delete;
    FontMetrics& operator=(const FontMetrics&) = delete;

    bool ok() const { return face != nullptr; }
    TextExtent measure(const std::string& text, int pixelSize) override;

private:
    struct Metrics {
        int width = 0;
        int rows = 0;
        int advanceX = 0; // whole pixels, as the renderer moves its pen
        int advanceY = 0;
        int left = 0;
        int top = 0;
    };
    // Every character's metrics at one pixel size, looked up by its byte: the HUD is measured
    // every frame.
    struct SizeTable {
        int pixelSize = 0;
        std::array<Metrics, 256> glyphs{};
        std::array<bool, 256> known{};
    };
    const Metrics& glyph(char c, int pixelSize);
    SizeTable& tableFor(int pixelSize);

    FT_Library library = nullptr;
    std::vector<unsigned char> fontBytes; // the face reads them for as long as it lives
    FT_Face face = nullptr;
    int facePixelSize = 0;
    std::vector<std::unique_ptr<SizeTable>> tables;
};

} // namespace vessa::render
