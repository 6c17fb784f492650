// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/WasteBatches.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>

using vessa::scene::InstanceMatrices;
using vessa::scene::Mesh;

namespace vessa::render {

namespace {
// More models than a field has; the batches' room is made once.
constexpr std::size_t kModelRoom = 16;
constexpr int kMatrixFloats = 16;
} // namespace

void WasteBatches::clear(std::size_t pieceCount, const std::vector<const Mesh*>& models) {
    pieces.clear();
    batches.clear();
    // The field grows a few pieces at a time: room for twice as many keeps such growth from
    // allocating again and again.
    if (pieceCount > pieces.capacity()) {
        pieces.reserve(std::max(pieceCount, 2 * pieces.capacity()));
        order.reserve(pieces.capacity());
        byModel.reserve(pieces.capacity());
    }
    batches.reserve(std::max(kModelRoom, models.size()));
    for (const Mesh* model : models) {
        batches.push_back({model, 0, 0});
    }
}

void WasteBatches::add(const Mesh* geometry, const glm::mat4& modelToWorld, const glm::mat4& mvp) {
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

bool WasteBatches::drawnBefore(const DrawKey& a, const DrawKey& b) const {
    if (a.batch != b.batch) {
        return a.batch < b.batch;
    }
    if (a.depth != b.depth) {
        return a.depth < b.depth;
    }
    // Two pieces with the same matrix draw the same pixels: either may go first.
    const float* ma = glm::value_ptr(pieces[a.piece].matrices.modelToWorld);
    const float* mb = glm::value_ptr(pieces[b.piece].matrices.modelToWorld);
    return std::lexicographical_compare(ma, ma + kMatrixFloats, mb, mb + kMatrixFloats);
}

void WasteBatches::draw() {
    std::size_t next = 0;
    for (Batch& batch : batches) {
        batch.first = next;
        next += batch.count;
    }
    order.clear();
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        // The clip-space w of the piece's origin: its distance in front of the eye.
        const float depth = pieces[i].matrices.mvp[3][3];
        order.push_back({pieces[i].batch, depth, static_cast<std::uint32_t>(i)});
    }
    std::sort(order.begin(), order.end(), [this](const DrawKey& a, const DrawKey& b) { return drawnBefore(a, b); });
    byModel.resize(pieces.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        byModel[i] = pieces[order[i].piece].matrices;
    }
    for (const Batch& batch : batches) {
        if (batch.count > 0) {
            batch.geometry->drawInstances(&byModel[batch.first], static_cast<int>(batch.count));
        }
    }
}

} // namespace vessa::render
