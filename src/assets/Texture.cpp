// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/Texture.h"

#include "assets/PictureQueue.h"
#include "assets/TextureHelper.h"
#include "platform/PictureUpload.h"
#include "platform/StartupClock.h"

using vessa::helpers::TextureHelper;
using vessa::platform::StartupClock;

namespace vessa::assets {

namespace {
// FreeImage pads every row to 4 bytes; the upload must read rows the same way.
constexpr GLint kImageRowAlignment = 4;
} // namespace

// The texture name is made and bound first because both upload paths write into the texture bound
// on unit 0. An empty path gives a level of zero by zero texels and leaves the path member empty.
Texture::Texture(const std::string& givenPath, PictureQueue& pictures, Upload when) : pictures(pictures) {
    StartupClock::Scope timed(StartupClock::Pictures);
    textureHandle = gl::TextureName::make();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, textureHandle.id());

    if (givenPath.empty()) {
        vessa::platform::texImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 0, 0, GL_BGRA, nullptr);
    } else if (when == Upload::OnFirstUse) {
        // The preparation asked for here is the one uploadPicture later takes the picture with;
        // change both together.
        pictures.prefetch(givenPath, PictureQueue::Order::Later, PictureQueue::Preparation::WidenedWithMipmaps);
        uploadPending = true;
        path = givenPath;
    } else {
        uploadPicture(givenPath);
        path = givenPath;
    }
    glBindTexture(GL_TEXTURE_2D, 0);
}

void Texture::ensureUploaded() {
    if (!uploadPending) {
        return;
    }
    // Cleared before the upload, so a picture that fails to decode is not tried again on later
    // calls.
    uploadPending = false;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, textureHandle.id());
    uploadPicture(path);
    glBindTexture(GL_TEXTURE_2D, 0);
}

// Into the texture bound on unit 0.
void Texture::uploadPicture(const std::string& picturePath) {
    const PictureQueue::Picture picture =
        pictures.takePrepared(picturePath, PictureQueue::Preparation::WidenedWithMipmaps);
    const TextureHelper::DecodedImage& image = picture.image;
    // A picture without pixels is uploaded as zero by zero, which matches the null pointer handed
    // over with it.
    const int width = image.pixels ? image.width : 0;
    const int height = image.pixels ? image.height : 0;
    const bool withAlpha = image.bitsPerPixel == 32;
    GLint previousAlignment = kImageRowAlignment;
    // The unpack alignment is context state shared with other uploads, so the old value is kept
    // and put back after the last level. With alignment 4, a 24-bit row of 5 texels is read as 16
    // bytes, not 15.
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &previousAlignment);
    glPixelStorei(GL_UNPACK_ALIGNMENT, kImageRowAlignment);
    vessa::platform::texImage2D(GL_TEXTURE_2D, 0, withAlpha ? GL_RGBA : GL_RGB, width, height,
                                withAlpha ? GL_BGRA : GL_BGR, image.pixels);
    // File pictures never change: their mipmaps are made once, by the helper that decoded them
    // where it can, else here.
    GLint level = 0;
    // The base picture is level 0, so the counter is raised before each use and the first smaller
    // picture becomes level 1.
    for (const MipmapLevel& smaller : picture.smallerLevels) {
        vessa::platform::texImage2D(GL_TEXTURE_2D, ++level, GL_RGBA, smaller.width, smaller.height, GL_BGRA,
                                    smaller.texels.get());
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, previousAlignment);
    // Without pixels there is no base level to shrink, so nothing is generated.
    if (image.pixels && !picture.mipmapsMade) {
        glGenerateMipmap(GL_TEXTURE_2D);
    }
    // The filters belong to the texture object and outlast the unbinding. A blank texture does not
    // come through here and keeps OpenGL's defaults.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}

} // namespace vessa::assets
