// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "platform/Gl.h"

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vessa::assets {
class PictureQueue;
class Texture;
} // namespace vessa::assets

namespace vessa::scene {

// The textures the meshes draw with, one slot each: pictures loaded once per path, textures
// another part of the game owns, and the one slot of everything drawn in its material's colour.
// What a slot draws is settled when it is made; drawing only reads it.
class TextureCache {
public:
    struct Slot {
        GLuint name = 0;       // the GL texture bound for it; 0 when untextured
        bool textured = false; // false: the sub-mesh shows its material's colour
        std::string path;      // the picture's path; empty for the other kinds
    };

    // The pictures decode through `pictures`, which must outlive the cache.
    explicit TextureCache(assets::PictureQueue& pictures);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The slot of the picture at `path`, loaded the first time this exact string is asked for.
    int pictureSlot(const std::string& path);
    bool holdsPicture(const std::string& path) const { return byPath.count(path) != 0; }
    // The slot of a texture someone else owns and keeps alive, one per name; 0 is untextured.
    int externalSlot(GLuint name);
    // The one slot of the sub-meshes drawn in their material's colour.
    int untexturedSlot();

    const Slot& slot(int index) const { return slots[static_cast<std::size_t>(index)]; }
    std::size_t size() const { return slots.size(); }
    // How many pictures the cache loaded and owns.
    std::size_t pictureCount() const { return pictures.size(); }
    // Ends every picture and forgets every slot.
    void clear();

private:
    int addSlot(Slot slot);

    assets::PictureQueue& pictureQueue;
    std::vector<Slot> slots;
    std::map<std::string, int> byPath;
    std::map<GLuint, int> byName;
    std::vector<std::unique_ptr<assets::Texture>> pictures;
    int untextured = -1;
};

} // namespace vessa::scene
