// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "assets/ModelQueue.h"
#include "assets/PictureQueue.h"

namespace vessa::assets {

// The game's read-ahead: its models and pictures, read and decoded on helper threads. Whoever runs
// the program makes it first of all, so that reading starts before the question and the window,
// and hands it to what loads models, textures and skies.
struct DataQueues {
    PictureQueue pictures;
    ModelQueue models{pictures};
};

} // namespace vessa::assets
