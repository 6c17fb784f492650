#include "assets/Texture.h"

#include "app/StartupClock.h"
#include "assets/TextureHelper.h"

using vessa::helpers::TextureHelper;

namespace {
// FreeImage pads every row to 4 bytes; the upload must read rows the same way.
constexpr GLint kImageRowAlignment = 4;
} // namespace

Texture::Texture(const std::string& givenPath) {
    StartupClock::Scope timed(StartupClock::Pictures);
    textureHelper = TextureHelper::getInstance();
    glGenTextures(1, &textureHandle);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, textureHandle);

    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    if (!givenPath.empty()) {
        unsigned char* pixels = TextureHelper::loadImage(givenPath, width, height, bitsPerPixel);
        if (!pixels) {
            width = 0;
            height = 0;
        }
        const bool withAlpha = bitsPerPixel == 32;
        GLint previousAlignment = kImageRowAlignment;
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &previousAlignment);
        glPixelStorei(GL_UNPACK_ALIGNMENT, kImageRowAlignment);
        glTexImage2D(GL_TEXTURE_2D, 0, withAlpha ? GL_RGBA : GL_RGB, width, height, 0, withAlpha ? GL_BGRA : GL_BGR,
                     GL_UNSIGNED_BYTE, pixels);
        glPixelStorei(GL_UNPACK_ALIGNMENT, previousAlignment);
        TextureHelper::releaseImage();
        if (pixels) {
            glGenerateMipmap(GL_TEXTURE_2D);
        }
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        path = givenPath;
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 0, 0, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
}

Texture::~Texture() {
    glDeleteTextures(1, &textureHandle);
}
