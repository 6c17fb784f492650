// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/SkyFaceLayout.h"

namespace vessa::render {

namespace {
const GLenum kTargets[SkyFaceLayout::kFaces] = {
    GL_TEXTURE_CUBE_MAP_POSITIVE_X, GL_TEXTURE_CUBE_MAP_NEGATIVE_X, GL_TEXTURE_CUBE_MAP_POSITIVE_Y,
    GL_TEXTURE_CUBE_MAP_NEGATIVE_Y, GL_TEXTURE_CUBE_MAP_POSITIVE_Z, GL_TEXTURE_CUBE_MAP_NEGATIVE_Z,
};
} // namespace

SkyFaceUpload SkyFaceLayout::next(const helpers::TextureHelper::DecodedImage& image) {
    // A face that cannot be decoded keeps the sizes of the last one that could.
    if (image.decoded) {
        width = image.width;
        height = image.height;
        depth = image.bitsPerPixel;
        widened = depth == 32 && image.decodedBitsPerPixel == 24;
    }
    // The first face decides the stored format of all six (a cube map's faces must agree).
    // Each face is read in its own layout, though: a 24-bit face after a 32-bit one has three
    // bytes a pixel, not four. 32-bit pictures are read red-first as they stand; 24-bit ones
    // keep their blue-first order, also when widened to four bytes for a faster upload.
    if (face == 0) {
        internalFormat = depth == 32 ? GL_RGBA : GL_RGB;
    }
    SkyFaceUpload upload;
    upload.target = kTargets[face % kFaces];
    upload.internalFormat = internalFormat;
    upload.pixelFormat = depth != 32 ? GL_BGR : widened ? GL_BGRA : GL_RGBA;
    upload.width = width;
    upload.height = height;
    upload.pixels = image.pixels;
    ++face;
    return upload;
}

} // namespace vessa::render
