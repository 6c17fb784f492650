// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/RenderTargetMipmaps.h"

#include <algorithm>

std::vector<GLuint> RenderTargetMipmaps::stale;

namespace {
// A handful of targets exist; the room is made once so frames never allocate.
constexpr size_t kTargetRoom = 16;
} // namespace

void RenderTargetMipmaps::changed(GLuint texture) {
    if (texture == 0 || std::find(stale.begin(), stale.end(), texture) != stale.end()) {
        return;
    }
    if (stale.capacity() < kTargetRoom) {
        stale.reserve(kTargetRoom);
    }
    stale.push_back(texture);
}

void RenderTargetMipmaps::refreshBound(GLuint texture) {
    const auto found = std::find(stale.begin(), stale.end(), texture);
    if (found == stale.end()) {
        return;
    }
    glGenerateMipmap(GL_TEXTURE_2D);
    stale.erase(found);
}

void RenderTargetMipmaps::forgetAll() {
    stale.clear();
}
