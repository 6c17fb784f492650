// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "Model.h"

#include <glm/gtc/matrix_transform.hpp>
#include <vector>

// Builders of every model the game loads. Each returns the model in its own file layout
// (objFile relative to data/models) with materials and textures.
namespace models {

// The player's ship and its attachments; all in ship-local coordinates.
// The ship and the waste are also drawn into the screen pictures: built once, shared.
const Model& ship();
const Model& shipWindow();
const Model& spotlights();
Model arrow();

// The station and its two turning attachments.
Model station();
Model stationPropeller();
Model dish();

// The ten waste templates, in the game's template order.
const std::vector<Model>& wasteTemplates();

// The sky box cube.
Model skyCube();

// Short transform helpers for the builders.
inline glm::mat4 T(float x, float y, float z) { return glm::translate(glm::mat4(1.0f), glm::vec3(x, y, z)); }
inline glm::mat4 R(float degrees, glm::vec3 axis) { return glm::rotate(glm::mat4(1.0f), glm::radians(degrees), axis); }
inline glm::mat4 S(float x, float y, float z) { return glm::scale(glm::mat4(1.0f), glm::vec3(x, y, z)); }
const glm::vec3 X(1, 0, 0), Y(0, 1, 0), Z(0, 0, 1);

} // namespace models
