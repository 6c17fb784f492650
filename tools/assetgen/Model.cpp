// SPDX-License-Identifier: GPL-3.0-or-later
#include "Model.h"

// Both lookups scan in order and return the first match, a pointer into the model's own vector, or
// null.
const Material* Model::findMaterial(const std::string& name) const
{
    for (auto& m : materials)
        if (m.name == name) return &m;
    return nullptr;
}

const Image* Model::findTexture(const std::string& file) const
{
    for (auto& t : textures)
        if (t.file == file) return &t.image;
    return nullptr;
}
