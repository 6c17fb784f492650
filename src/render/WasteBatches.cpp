// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/WasteBatches.h"

#include <algorithm>

using vessa::scene::InstanceMatrices;
using vessa::scene::Mesh;

namespace {
// More models than a field has; the batches' room is made once.
constexpr std::size_t kModelRoom = 16;
} // namespace

void WasteBatches::clear(std::size_t pieceCount) {
    pieces.clear();
    batches.clear();
    // The field grows a few pieces at a time: room for twice as many keeps such growth from
    // allocating again and again.
    if (pieceCount > pieces.capacity()) {
        pieces.reserve(std::max(pieceCount, 2 * pieces.capacity()));
        byModel.reserve(pieces.capacity());
    }
    batches.reserve(kModelRoom);
}

void WasteBatches::add(Mesh* geometry, const glm::mat4& modelToWorld, const glm::mat4& mvp) {
    // A field has a handful of models: a linear search is the quickest way to a piece's batch.
    std::size_t batch = 0;
    while (batch < batches.size() && batches[batch].geometry != geometry) {
        ++batch;
    }
    if (batch == batches.size()) {
        batches.push_back({geometry, 0, 0});
    }
    ++batches[batch].count;
    pieces.push_back({batch, {modelToWorld, mvp}});
}

void WasteBatches::draw() {
    std::size_t next = 0;
    for (Batch& batch : batches) {
        batch.first = next;
        next += batch.count;
        batch.count = 0;
    }
    byModel.resize(pieces.size());
    // Each model's pieces in the order they were added.
    for (const Piece& piece : pieces) {
        Batch& batch = batches[piece.batch];
        byModel[batch.first + batch.count++] = piece.matrices;
    }
    for (const Batch& batch : batches) {
        batch.geometry->drawInstances(&byModel[batch.first], static_cast<int>(batch.count));
    }
}
