// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/GlyphSheet.h"

#include <algorithm>
#include <utility>

namespace vessa::render {

namespace {
// Room for every printable character, so a sheet is normally made only once.
constexpr int kFirstLayerCount = 128;
constexpr int kSmallestSide = 16;
// Most glyphs fit in twice the pixel height; larger ones make the sheet grow.
constexpr int kSideToPixelSize = 2;
// The repeated column and row after each glyph.
constexpr int kEdgePad = 1;
// No real glyph comes near this many times the pixel size. A broken font can claim glyphs
// thousands of pixels wide, and every layer of the sheet would take that room: such a glyph is
// kept without pixels instead.
constexpr int kLargestGlyphToPixelSize = 8;

int powerOfTwoAtLeast(int value) {
    int side = kSmallestSide;
    while (side < value) {
        side *= 2;
    }
    return side;
}
} // namespace

GlyphSheet::GlyphSheet(int pixelSize) : size(pixelSize) {
    allocate(powerOfTwoAtLeast(kSideToPixelSize * std::max(pixelSize, 1)), kFirstLayerCount);
}

void GlyphSheet::allocate(int newSide, int newLayers) {
    arrayTexture.reset();
    layerSide = newSide;
    layerCount = newLayers;
    glActiveTexture(GL_TEXTURE0);
    arrayTexture = gl::TextureName::make();
    glBindTexture(GL_TEXTURE_2D_ARRAY, arrayTexture.id());
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAX_LEVEL, 0);
    // Zeros outside the glyphs: nothing there is ever sampled, but it is defined.
    const std::vector<unsigned char> empty(
        static_cast<size_t>(layerSide) * static_cast<size_t>(layerSide) * static_cast<size_t>(layerCount), 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_R8, layerSide, layerSide, layerCount, 0, GL_RED, GL_UNSIGNED_BYTE,
                 empty.data());
    for (int layer = 0; layer < static_cast<int>(bitmaps.size()); ++layer) {
        upload(layer);
    }
}

void GlyphSheet::upload(int layer) const {
    const Bitmap& bitmap = bitmaps[static_cast<size_t>(layer)];
    if (bitmap.padded.empty()) {
        return;
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, layer, bitmap.width + kEdgePad, bitmap.rows + kEdgePad, 1, GL_RED,
                    GL_UNSIGNED_BYTE, bitmap.padded.data());
}

GlyphSheet::Bitmap GlyphSheet::pad(const unsigned char* coverage, int width, int rows) {
    Bitmap bitmap;
    bitmap.width = std::max(width, 0);
    bitmap.rows = std::max(rows, 0);
    if (coverage && bitmap.width > 0 && bitmap.rows > 0) {
        const int paddedWidth = bitmap.width + kEdgePad;
        bitmap.padded.resize(static_cast<size_t>(paddedWidth) * static_cast<size_t>(bitmap.rows + kEdgePad));
        for (int y = 0; y <= bitmap.rows; ++y) {
            const unsigned char* source = coverage + static_cast<size_t>(std::min(y, bitmap.rows - 1)) * bitmap.width;
            unsigned char* target = &bitmap.padded[static_cast<size_t>(y) * paddedWidth];
            std::copy(source, source + bitmap.width, target);
            target[bitmap.width] = source[bitmap.width - 1];
        }
    }
    return bitmap;
}

int GlyphSheet::add(const unsigned char* coverage, int width, int rows) {
    if (std::max(width, rows) > kLargestGlyphToPixelSize * std::max(size, 1)) {
        coverage = nullptr;
        width = 0;
        rows = 0;
    }
    bitmaps.push_back(pad(coverage, width, rows));
    const int layer = static_cast<int>(bitmaps.size()) - 1;

    const int needed = std::max(width, rows) + kEdgePad;
    glActiveTexture(GL_TEXTURE0);
    if (needed > layerSide || layer >= layerCount) {
        allocate(powerOfTwoAtLeast(std::max(needed, layerSide)), std::max(layerCount, layer + 1) * 2);
    } else {
        glBindTexture(GL_TEXTURE_2D_ARRAY, arrayTexture.id());
        upload(layer);
    }
    return layer;
}

} // namespace vessa::render
