// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "scene/Mesh.h"

#include <glm/glm.hpp>

#include <cstddef>
#include <vector>

// The visible waste of one frame grouped by the model it is drawn with, so that each model is
// drawn once for all its pieces instead of once per piece. The room it takes is kept from frame
// to frame and made for the whole field at once: frames allocate nothing unless the field grew.
class WasteBatches {
public:
    // Starts a frame in which at most `pieceCount` pieces can be added.
    void clear(std::size_t pieceCount);
    void add(vessa::scene::Mesh* geometry, const glm::mat4& modelToWorld, const glm::mat4& mvp);
    // Each model with all its pieces, the models in the order their first piece was added.
    void draw();

private:
    struct Piece {
        std::size_t batch;
        vessa::scene::InstanceMatrices matrices;
    };
    struct Batch {
        vessa::scene::Mesh* geometry;
        std::size_t first;
        std::size_t count;
    };
    std::vector<Piece> pieces;
    std::vector<Batch> batches;
    std::vector<vessa::scene::InstanceMatrices> byModel;
};
