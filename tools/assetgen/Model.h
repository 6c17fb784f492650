// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "Image.h"
#include "MeshBuilder.h"

#include <string>
#include <vector>

struct Material {
    std::string name;
    glm::vec3 diffuse{0.8f};
    float shininess = 32.0f;
    std::string texture; // file name beside the model; empty = untextured (drawn in `diffuse`)
    float opacity = 1.0f;
};

struct NamedImage {
    std::string file;
    Image image;
    bool withAlpha = false;
};

// A model as written to disk: geometry, its materials and the pictures they name.
struct Model {
    std::string objFile; // e.g. "SpaceShip/spaceship_uv_last_maya.obj", relative to data/models
    MeshBuilder mesh;
    std::vector<Material> materials;
    std::vector<NamedImage> textures;

    const Material* findMaterial(const std::string& name) const;
    const Image* findTexture(const std::string& file) const;
};
