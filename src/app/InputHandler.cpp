#include "app/InputHandler.h"

void processInput() {}
