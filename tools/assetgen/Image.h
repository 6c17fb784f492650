// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

// A picture in linear float RGBA, rows stored top row first (as a person looks at it).
class Image {
public:
    Image() = default;
    Image(int width, int height, glm::vec4 fill = glm::vec4(0, 0, 0, 1));

    int width() const { return w; }
    int height() const { return h; }
    glm::vec4& at(int x, int y) { return pixels[size_t(y) * w + x]; }
    const glm::vec4& at(int x, int y) const { return pixels[size_t(y) * w + x]; }
    // Texture-style lookup: u to the right, v upward (v = 0 is the bottom row), wrapping.
    glm::vec4 sample(float u, float v) const;
    // Blends colour c with coverage a into pixel (x, y); ignores pixels outside.
    void blend(int x, int y, glm::vec3 c, float a);
    void add(int x, int y, glm::vec3 c);
    void fillRect(int x0, int y0, int x1, int y1, glm::vec3 c, float a = 1.0f);

    // How a PNG is packed. The game's pictures are read at every start, where inflating and
    // unfiltering compressed rows took most of the start-up: they are stored as they are, rows
    // unfiltered in deflate's stored blocks, several times larger and read at the speed of a
    // copy. Files read by others (the desktop icons) are kept small.
    enum class Packing { FastToRead, Small };

    // 24-bit PNG, 32-bit PNG (with alpha); JPEG (quality 0..100) through FreeImage.
    bool savePng24(const std::string& path, Packing packing = Packing::FastToRead) const;
    bool savePng32(const std::string& path, Packing packing = Packing::FastToRead) const;
    bool saveJpeg(const std::string& path, int quality) const;

private:
    bool savePng(const std::string& path, bool withAlpha, Packing packing) const;
    int w = 0, h = 0;
    std::vector<glm::vec4> pixels;
};

glm::vec3 mixColor(glm::vec3 a, glm::vec3 b, float t);
float smoothstep01(float e0, float e1, float x);
