#include "app/GameSession.h"
#include "platform/StartupQuestion.h"

int main() {
    GameSession game(vessa::platform::askFullScreen());
    game.run();
    return 0;
}
