// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/PictureUpload.h"

#ifdef __EMSCRIPTEN__
#include <cstddef>
#include <cstring>
#include <utility>
#include <vector>
#endif

namespace vessa::platform {

#ifdef __EMSCRIPTEN__
namespace {
// Maps a blue-first format to its red-first twin and returns any other unchanged, so texImage2D
// knows from a differing result that the bytes need swapping.
GLenum redFirst(GLenum format) {
    return format == GL_BGR ? GL_RGB : format == GL_BGRA ? GL_RGBA : format;
}

std::size_t bytesPerPixel(GLenum format) {
    return format == GL_RGBA || format == GL_BGRA ? 4 : 3;
}
} // namespace

void texImage2D(GLenum target, GLint level, GLint, GLsizei width, GLsizei height, GLenum format, const void* pixels) {
    const GLenum stored = redFirst(format);
    // Null pixels only reserve storage, so there is nothing to swap; red-first pixels go up
    // without a copy.
    if (!pixels || stored == format) {
        glTexImage2D(target, level, static_cast<GLint>(stored), width, height, 0, stored, GL_UNSIGNED_BYTE, pixels);
        return;
    }
    GLint alignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    const std::size_t pixelBytes = bytesPerPixel(format);
    const std::size_t rowBytes = static_cast<std::size_t>(width) * pixelBytes;
    // Rows start at multiples of the unpack alignment: 5 GL_BGR pixels take 15 bytes, and with
    // alignment 4 the stride is (15 + 3) / 4 * 4 = 16.
    const std::size_t stride = (rowBytes + alignment - 1) / alignment * alignment;
    std::vector<unsigned char> swapped(stride * static_cast<std::size_t>(height));
    // Reads whole strides, so the caller's buffer must hold the last row's padding too.
    std::memcpy(swapped.data(), pixels, swapped.size());
    for (std::size_t row = 0; row < static_cast<std::size_t>(height); ++row) {
        unsigned char* pixel = swapped.data() + row * stride;
        for (std::size_t x = 0; x < static_cast<std::size_t>(width); ++x, pixel += pixelBytes) {
            std::swap(pixel[0], pixel[2]);
        }
    }
    // The copy kept the row padding, so the alignment in force still fits it.
    glTexImage2D(target, level, static_cast<GLint>(stored), width, height, 0, stored, GL_UNSIGNED_BYTE, swapped.data());
}
#else
void texImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height, GLenum format,
                const void* pixels) {
    glTexImage2D(target, level, internalFormat, width, height, 0, format, GL_UNSIGNED_BYTE, pixels);
}
#endif

} // namespace vessa::platform
