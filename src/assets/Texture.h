// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "platform/Gl.h"
#include "platform/GlName.h"

#include <string>

namespace vessa::assets {

class PictureQueue;

// One 2D texture made from one image file ("data\..." path), or a blank one from "".
class Texture {
public:
    // Now: decoded (or taken from the picture queue) and uploaded in the constructor.
    // OnFirstUse: decoded on a helper thread meanwhile and uploaded by ensureUploaded(), for
    // pictures the first frame does not show.
    enum class Upload { Now, OnFirstUse };

    // The picture decodes through `pictures`, which must outlive the texture.
    Texture(const std::string& path, PictureQueue& pictures, Upload when = Upload::Now);
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    const std::string& getPath() const { return path; }
    // Uploads a picture made with Upload::OnFirstUse the first time; the name stays the same.
    void ensureUploaded();

    gl::TextureName textureHandle;
    std::string path;

private:
    void uploadPicture(const std::string& picturePath);
    PictureQueue& pictures;
    bool uploadPending = false;
};

} // namespace vessa::assets
