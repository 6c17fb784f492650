// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene/MaterialTable.h"

namespace vessa::scene {

// Numbers materials by exact value: the map finds the slot and the vector holds the entry, so both
// grow and empty together.
int MaterialTable::slotOf(const glm::vec3& color, float shininess) {
    const std::array<float, 4> key{color.r, color.g, color.b, shininess};
    const auto found = byValue.find(key);
    if (found != byValue.end()) {
        return found->second;
    }
    entries.push_back(Material{color, shininess});
    const int index = static_cast<int>(entries.size() - 1);
    byValue.emplace(key, index);
    return index;
}

// Slots handed out earlier no longer name their entries.
void MaterialTable::clear() {
    entries.clear();
    byValue.clear();
}

} // namespace vessa::scene
