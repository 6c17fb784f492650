// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "scene/Mesh.h"

#include <glm/glm.hpp>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vessa::render {

// The visible waste of one frame grouped by the model it is drawn with, so that each model is
// drawn once for all its pieces instead of once per piece. The room it takes is kept from frame
// to frame and made for the whole field at once: frames allocate nothing unless the field grew.
//
// The draw order is fixed by what is drawn, never by where a piece lives in memory: pieces that
// tie in depth (two flat pieces in one plane) show the one drawn first, so an order taken from
// the field's addresses would change the picture from run to run.
class WasteBatches {
public:
    // Starts a frame in which at most `pieceCount` pieces can be added. The models are drawn in
    // the order of `models` (the waste templates), any other after them in the order they come.
    void clear(std::size_t pieceCount, const std::vector<const vessa::scene::Mesh*>& models);
    void add(const vessa::scene::Mesh* geometry, const glm::mat4& modelToWorld, const glm::mat4& mvp);
    // Each model with all its pieces, nearest first: the nearer pieces hide most of what lies
    // behind them before it is shaded. Pieces at one depth go in the order of their matrices.
    void draw();

private:
    struct Piece {
        std::size_t batch;
        vessa::scene::InstanceMatrices matrices;
    };
    struct Batch {
        const vessa::scene::Mesh* geometry;
        std::size_t first;
        std::size_t count;
    };
    // Where a piece goes in the draw order.
    struct DrawKey {
        std::size_t batch;
        float depth;
        std::uint32_t piece;
    };
    bool drawnBefore(const DrawKey& a, const DrawKey& b) const;

    std::vector<Piece> pieces;
    std::vector<Batch> batches;
    std::vector<DrawKey> order;
    std::vector<vessa::scene::InstanceMatrices> byModel;
};

} // namespace vessa::render
