#include "app/GameSetup.h"

void initGame(GLFWwindow*) {}
void shutdownGame() {}
