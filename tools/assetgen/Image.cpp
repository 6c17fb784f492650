// SPDX-License-Identifier: GPL-3.0-or-later
#include "Image.h"

#include <FreeImage.h>
#include <algorithm>
#include <cmath>
#include <mutex>

Image::Image(int width, int height, glm::vec4 fill) : w(width), h(height), pixels(size_t(width) * height, fill) {}

glm::vec4 Image::sample(float u, float v) const
{
    float fx = (u - std::floor(u)) * w - 0.5f;
    float fy = (1.0f - (v - std::floor(v))) * h - 0.5f;
    int x0 = int(std::floor(fx)), y0 = int(std::floor(fy));
    float tx = fx - x0, ty = fy - y0;
    auto px = [&](int x, int y) { return at(((x % w) + w) % w, ((y % h) + h) % h); };
    return glm::mix(glm::mix(px(x0, y0), px(x0 + 1, y0), tx), glm::mix(px(x0, y0 + 1), px(x0 + 1, y0 + 1), tx), ty);
}

void Image::blend(int x, int y, glm::vec3 c, float a)
{
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    glm::vec4& p = at(x, y);
    p = glm::vec4(glm::mix(glm::vec3(p), c, a), std::max(p.a, a));
}

void Image::add(int x, int y, glm::vec3 c)
{
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    at(x, y) += glm::vec4(c, 0.0f);
}

void Image::fillRect(int x0, int y0, int x1, int y1, glm::vec3 c, float a)
{
    for (int y = std::max(0, y0); y < std::min(h, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(w, x1); ++x) blend(x, y, c, a);
}

bool Image::savePng24(const std::string& path) const { return save(path, 24, FIF_PNG, PNG_Z_BEST_SPEED); }
bool Image::savePng32(const std::string& path) const { return save(path, 32, FIF_PNG, PNG_Z_BEST_SPEED); }
bool Image::saveJpeg(const std::string& path, int quality) const { return save(path, 24, FIF_JPEG, quality); }

bool Image::save(const std::string& path, int bpp, int format, int flags) const
{
    FIBITMAP* bitmap = FreeImage_Allocate(w, h, bpp);
    if (!bitmap) return false;
    const int bytes = bpp / 8;
    auto toByte = [](float v) { return BYTE(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    for (int y = 0; y < h; ++y) {
        // FreeImage keeps the bottom row first.
        BYTE* row = FreeImage_GetScanLine(bitmap, h - 1 - y);
        for (int x = 0; x < w; ++x) {
            const glm::vec4& p = at(x, y);
            BYTE* out = row + x * bytes;
            out[FI_RGBA_RED] = toByte(p.r);
            out[FI_RGBA_GREEN] = toByte(p.g);
            out[FI_RGBA_BLUE] = toByte(p.b);
            if (bytes == 4) out[FI_RGBA_ALPHA] = toByte(p.a);
        }
    }
    // Without the flag FreeImage writes a 32-bit bitmap as a 24-bit PNG.
    if (bytes == 4) FreeImage_SetTransparent(bitmap, TRUE);
    bool ok = FreeImage_Save(FREE_IMAGE_FORMAT(format), bitmap, path.c_str(), flags);
    FreeImage_Unload(bitmap);
    return ok;
}

glm::vec3 mixColor(glm::vec3 a, glm::vec3 b, float t) { return a + (b - a) * t; }

float smoothstep01(float e0, float e1, float x)
{
    float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}
