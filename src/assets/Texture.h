#pragma once
#include "platform/Gl.h"

#include <string>

namespace vessa::helpers {
class TextureHelper;
}

// One 2D texture made from one image file ("data\..." path), or a blank one from "".
class Texture {
public:
    explicit Texture(const std::string& path);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    const std::string& getPath() const { return path; }

    GLuint textureHandle = 0;
    vessa::helpers::TextureHelper* textureHelper = nullptr; // not owning
    std::string path;
};
