// SPDX-License-Identifier: GPL-3.0-or-later
#include "Image.h"

#include <FreeImage.h>
#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <memory>
#include <mutex>

// Holds a float picture in memory, offers clipped drawing and wrapped sampling on it, and writes
// it out as PNG or JPEG. Colours may pass 1 while a picture is being built; they are clamped only
// when a save turns them into bytes. Both PNG savers go through savePng, which converts the pixels
// first and then hands the finished rows to writePng, so that libpng's error jump crosses no C++
// object.
Image::Image(int width, int height, glm::vec4 fill) : w(width), h(height), pixels(size_t(width) * height, fill) {}

glm::vec4 Image::sample(float u, float v) const
{
    // Pixel centres lie at half steps, hence the 0.5. With w = 4 and u = 0, fx is -0.5, so columns
    // -1 (wrapped to 3) and 0 are mixed half and half.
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
    // Alpha only grows: painting at 0.3 over a pixel with alpha 0.8 keeps 0.8.
    p = glm::vec4(glm::mix(glm::vec3(p), c, a), std::max(p.a, a));
}

// Adds light without touching alpha or clamping the sum, so overlapping glows build up; pixels
// outside are ignored.
void Image::add(int x, int y, glm::vec3 c)
{
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    at(x, y) += glm::vec4(c, 0.0f);
}

// x1 and y1 are exclusive. The range is clipped before the loops, so a rectangle partly outside
// costs nothing extra and an empty or reversed one draws nothing.
void Image::fillRect(int x0, int y0, int x1, int y1, glm::vec3 c, float a)
{
    for (int y = std::max(0, y0); y < std::min(h, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(w, x1); ++x)
            blend(x, y, c, a);
}

namespace {
BYTE toByte(float v) { return BYTE(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Owns libpng's two structures and frees them on every way out. info stays null if either creation
// fails, so checking info alone is enough before use.
struct PngWriter {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    ~PngWriter() { png_destroy_write_struct(&png, &info); }
};

// libpng reports a failure by a jump back into this function, which therefore holds nothing
// that needs a destructor. `rows` are the picture's bytes, top row first.
bool writePng(const PngWriter& writer, FILE* file, int w, int h, bool withAlpha, Image::Packing packing,
              const png_byte* rows)
{
    // Must come before the first libpng call that can fail, as an error jumps back here and makes
    // setjmp return nonzero.
    if (setjmp(png_jmpbuf(writer.png))) return false;
    png_init_io(writer.png, file);
    png_set_IHDR(writer.png, writer.info, png_uint_32(w), png_uint_32(h), 8,
                 withAlpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (packing == Image::Packing::FastToRead) {
        png_set_compression_level(writer.png, Z_NO_COMPRESSION);
        png_set_filter(writer.png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    } else {
        png_set_compression_level(writer.png, Z_BEST_COMPRESSION);
    }
    png_write_info(writer.png, writer.info);
    const size_t stride = size_t(w) * (withAlpha ? 4 : 3);
    for (int y = 0; y < h; ++y)
        png_write_row(writer.png, rows + size_t(y) * stride);
    png_write_end(writer.png, writer.info);
    return true;
}
} // namespace

bool Image::savePng24(const std::string& path, Packing packing) const { return savePng(path, false, packing); }
bool Image::savePng32(const std::string& path, Packing packing) const { return savePng(path, true, packing); }

bool Image::savePng(const std::string& path, bool withAlpha, Packing packing) const
{
    const int channels = withAlpha ? 4 : 3;
    std::vector<png_byte> bytes(size_t(w) * h * channels);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const glm::vec4& p = at(x, y);
            png_byte* out = &bytes[(size_t(y) * w + x) * channels];
            out[0] = toByte(p.r);
            out[1] = toByte(p.g);
            out[2] = toByte(p.b);
            if (withAlpha) out[3] = toByte(p.a);
        }
    }
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
    // Declared after the file, so it is destroyed first, while the file libpng was given is still
    // open.
    const PngWriter writer;
    // The flush brings out write errors, such as a full disk, that buffering would otherwise hide
    // until the file closes.
    return file && writer.info && writePng(writer, file.get(), w, h, withAlpha, packing, bytes.data()) &&
           std::fflush(file.get()) == 0;
}

bool Image::saveJpeg(const std::string& path, int quality) const
{
    FIBITMAP* bitmap = FreeImage_Allocate(w, h, 24);
    if (!bitmap) return false;
    for (int y = 0; y < h; ++y) {
        // FreeImage keeps the bottom row first.
        BYTE* row = FreeImage_GetScanLine(bitmap, h - 1 - y);
        for (int x = 0; x < w; ++x) {
            const glm::vec4& p = at(x, y);
            BYTE* out = row + x * 3;
            out[FI_RGBA_RED] = toByte(p.r);
            out[FI_RGBA_GREEN] = toByte(p.g);
            out[FI_RGBA_BLUE] = toByte(p.b);
        }
    }
    // Alpha has been dropped by now; the quality number travels as FreeImage's save flags.
    bool ok = FreeImage_Save(FIF_JPEG, bitmap, path.c_str(), quality);
    FreeImage_Unload(bitmap);
    return ok;
}

// t is not clamped, so values outside 0..1 run past a or b.
glm::vec3 mixColor(glm::vec3 a, glm::vec3 b, float t) { return a + (b - a) * t; }

float smoothstep01(float e0, float e1, float x)
{
    float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}
