// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <glm/glm.hpp>

#include <array>
#include <cstddef>
#include <map>
#include <vector>

namespace vessa::scene {

// How a sub-mesh's surface reflects light when no picture covers it.
struct Material {
    glm::vec3 color{0.0f};
    float shininess = 0.0f;
};

// Every material the meshes use, each distinct colour and shininess once.
class MaterialTable {
public:
    // The entry with exactly this colour and shininess, added when there is none yet.
    int slotOf(const glm::vec3& color, float shininess);
    const Material& operator[](int index) const { return entries[static_cast<std::size_t>(index)]; }
    std::size_t size() const { return entries.size(); }
    void clear();

private:
    std::vector<Material> entries;
    std::map<std::array<float, 4>, int> byValue;
};

} // namespace vessa::scene
