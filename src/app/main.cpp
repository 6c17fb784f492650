#include "app/FrameLoop.h"
#include "app/GameRules.h"
#include "app/GameSetup.h"
#include "app/GameState.h"
#include "app/GameWindow.h"
#include "platform/GlfwInput.h"
#include "platform/QuitSignals.h"
#include "platform/SdlSoundPlayer.h"
#include "platform/StartupQuestion.h"

int main() {
    const bool fullScreen = vessa::platform::askFullScreen();
    // From here on Ctrl+C and SIGTERM let the game shut down properly; before, there is
    // nothing to release and the system's handling ends the question at once.
    vessa::platform::catchQuitSignals();
    GLFWwindow* window = openGameWindow(fullScreen);

    {
        // Input and sound live until the game is shut down, and the input's window callbacks
        // leave before GLFW ends.
        vessa::platform::GlfwInput input(window);
        vessa::platform::SdlSoundPlayer sound;
        gameState.input = &input;
        gameState.sound = &sound;

        // The first frame's delta includes the set-up time: the clock starts before it.
        const double startTime = glfwGetTime();
        gameState.running = true;
        initGame(window);
        gContactAddedCallback = onContactAdded;

        if (gameState.running) {
            runFrameLoop(window, startTime);
        }
        shutdownGame();
        gameState.input = nullptr;
        gameState.sound = nullptr;
    }
    glfwTerminate();
    return 0;
}
