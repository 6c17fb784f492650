#pragma once

// Escape, Enter on the game-over screen, the switch keys, the camera swap and the right mouse button.
void processInput();
