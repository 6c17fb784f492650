// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "Image.h"

#include <string>

// Draws text into pictures with FreeType (the game's own font file).
class TextPainter {
public:
    explicit TextPainter(const std::string& fontFile);
    ~TextPainter();
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;

    bool ok() const { return face != nullptr; }
    // Width in pixels of one line at the given pixel size.
    int measure(const std::string& text, int pixelSize);
    // Draws one line with its baseline at y; align 0 = left, 1 = centre, 2 = right of x.
    void draw(Image& img, const std::string& text, int x, int y, int pixelSize, glm::vec3 color, int align = 0,
              float opacity = 1.0f);
    // Draws text with a soft glow under it (titles).
    void drawGlowing(Image& img, const std::string& text, int x, int y, int pixelSize, glm::vec3 color, glm::vec3 glow,
                     int align = 0);

private:
    void* library = nullptr;
    void* face = nullptr;
};
