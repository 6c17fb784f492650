// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
struct GLFWwindow;

namespace vessa::assets {
struct DataQueues;
}

namespace vessa::app {

struct GameState;

// Starts reading the models and decoding the pictures the first frame needs on helper threads,
// so that it runs beside whatever comes before the set-up (the question, the window). initGame
// calls it too; a second call queues nothing twice.
void prefetchGameData(assets::DataQueues& queues);
void initGame(GameState& state, GLFWwindow* window);
void shutdownGame(GameState& state);

} // namespace vessa::app
