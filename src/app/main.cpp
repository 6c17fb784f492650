// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/GameSession.h"
#include "app/GameSetup.h"
#include "platform/ConsolePause.h"
#include "platform/QuitSignals.h"
#include "platform/StartupQuestion.h"

#include <memory>

int main() {
    // Started from a terminal, the game's console lines and fatal messages go there.
    vessa::platform::attachToParentConsole();
    // The game's data loads on helper threads while the question waits for its answer.
    prefetchGameData();
    const bool fullScreen = vessa::platform::askFullScreen();
    // From here on Ctrl+C and SIGTERM let the game shut down properly; before, there is
    // nothing to release and the system's handling ends the question at once.
    vessa::platform::catchQuitSignals();
    // On the heap: in a browser page run() never comes back and the frames outlive main's own.
    const auto game = std::make_unique<GameSession>(fullScreen);
    game->run();
    return 0;
}
