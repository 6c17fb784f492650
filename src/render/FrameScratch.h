// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "render/WasteBatches.h"

#include <string>

namespace vessa::render {

// What the renderer keeps from one frame to the next, so that a frame allocates nothing: the
// waste batches, the HUD's lines with room for their longest figures, and the count of objects
// the last scene left out as outside the view (the HUD shows it).
struct FrameScratch {
    WasteBatches batches;
    std::string statusLines;
    std::string lifeLines;
    int culledCount = 0;
};

} // namespace vessa::render
