// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "Image.h"
#include "Model.h"

#include <vector>

// A small software renderer for the pictures that show the game's models (help poster,
// game-over wreck, information screen): z-buffered, perspective-correct textures, one sun.
class SoftRenderer {
public:
    SoftRenderer(Image& target);
    void setCamera(const glm::mat4& view, const glm::mat4& projection);
    void setLight(glm::vec3 towardLight, glm::vec3 color, glm::vec3 ambient);
    // Draws the model; `tint` multiplies the result (used for fading and fire-lit wrecks).
    void draw(const Model& model, const glm::mat4& modelMatrix, glm::vec3 tint = glm::vec3(1.0f));
    // Coverage mask of everything drawn so far (1 where a model covers the pixel).
    const std::vector<float>& coverage() const { return mask; }

private:
    Image& target;
    std::vector<float> depth;
    std::vector<float> mask;
    glm::mat4 view{1.0f}, projection{1.0f};
    glm::vec3 lightDir{0, 1, 0}, lightColor{1.0f}, ambient{0.1f};
};
