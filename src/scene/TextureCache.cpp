// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene/TextureCache.h"

#include "assets/Texture.h"

#include <utility>

using vessa::assets::Texture;

namespace vessa::scene {

// Hands out integer indices into one append-only vector of slots, with a map for paths and one for
// GL names, so a repeated request gets the index given the first time and an index stays good
// until clear().
TextureCache::TextureCache(assets::PictureQueue& pictures) : pictureQueue(pictures) {}
TextureCache::~TextureCache() = default;

int TextureCache::addSlot(Slot slot) {
    slots.push_back(std::move(slot));
    return static_cast<int>(slots.size() - 1);
}

int TextureCache::pictureSlot(const std::string& path) {
    const auto found = byPath.find(path);
    if (found != byPath.end()) {
        return found->second;
    }
    pictures.push_back(std::make_unique<Texture>(path, pictureQueue));
    // The slot copies the GL name, so the Texture kept in `pictures` has to live as long as the
    // slot.
    const int index = addSlot(Slot{pictures.back()->textureHandle.id(), true, path});
    byPath.emplace(path, index);
    return index;
}

int TextureCache::externalSlot(GLuint name) {
    if (name == 0) {
        return untexturedSlot();
    }
    const auto found = byName.find(name);
    if (found != byName.end()) {
        return found->second;
    }
    const int index = addSlot(Slot{name, true, std::string()});
    byName.emplace(name, index);
    return index;
}

int TextureCache::untexturedSlot() {
    if (untextured < 0) {
        untextured = addSlot(Slot{});
    }
    return untextured;
}

void TextureCache::clear() {
    slots.clear();
    byPath.clear();
    byName.clear();
    pictures.clear();
    // Without this, untexturedSlot() would return an index into the emptied vector.
    untextured = -1;
}

} // namespace vessa::scene
