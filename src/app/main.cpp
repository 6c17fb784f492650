// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/GameSession.h"
#include "app/GameSetup.h"
#include "assets/DataQueues.h"
#include "platform/ConsolePause.h"
#include "platform/QuitSignals.h"
#include "platform/StartupQuestion.h"

#include <memory>

int main() {
    if (vessa::platform::isQuestionProcess()) {
        return vessa::platform::answerAsQuestionProcess();
    }
    // Started from a terminal, the game's console lines and fatal messages go there.
    vessa::platform::attachToParentConsole();
    // The game's data loads on helper threads, and the game gets ready in its hidden window,
    // while the question waits for its answer.
    auto queues = std::make_unique<vessa::assets::DataQueues>();
    vessa::app::prefetchGameData(*queues);
    const std::shared_future<bool> fullScreen = vessa::platform::askFullScreenAhead();
    // On the heap: in a browser page run() never comes back and the frames outlive main's own.
    const auto game = std::make_unique<vessa::app::GameSession>(std::move(queues), fullScreen);
    fullScreen.wait();
    // From here on Ctrl+C and SIGTERM let the game shut down properly; before, the system's
    // handling ends the question and the set-up at once, leaving nothing the system does not free.
    vessa::platform::catchQuitSignals();
    game->show();
    game->run();
    return 0;
}
