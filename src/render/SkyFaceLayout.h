// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "assets/TextureHelper.h"
#include "platform/Gl.h"

namespace vessa::render {

// How one decoded sky face goes into the cube map: the arguments of its glTexImage2D.
struct SkyFaceUpload {
    GLenum target = 0;
    GLint internalFormat = 0;
    GLenum pixelFormat = 0;
    int width = 0;
    int height = 0;
    const unsigned char* pixels = nullptr; // the decoded picture's, or null for an empty face
};

// Lays out the six faces of a sky box, one after the other in cube-map order (+X, -X, +Y, -Y,
// +Z, -Z), for upload. No OpenGL calls here: this is the part of the sky box that reads what
// the picture files hold.
class SkyFaceLayout {
public:
    static constexpr int kFaces = 6;

    // The upload of the next face; its pixels are the image's and live as long as it does.
    SkyFaceUpload next(const helpers::TextureHelper::DecodedImage& image);

private:
    int face = 0;
    int width = 0;
    int height = 0;
    int depth = 0;
    bool widened = false; // a 24-bit face given four bytes a pixel
    GLint internalFormat = GL_RGB;
};

} // namespace vessa::render
