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

    // Writers through FreeImage. 24-bit PNG, 32-bit PNG (with alpha), JPEG (quality 0..100).
    bool savePng24(const std::string& path) const;
    bool savePng32(const std::string& path) const;
    bool saveJpeg(const std::string& path, int quality) const;

private:
    bool save(const std::string& path, int bpp, int format, int flags) const;
    int w = 0, h = 0;
    std::vector<glm::vec4> pixels;
};

glm::vec3 mixColor(glm::vec3 a, glm::vec3 b, float t);
float smoothstep01(float e0, float e1, float x);
