// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
struct GLFWwindow;

namespace vessa::app {

// Initialises GLFW, opens the "Quendra" window hidden, with an OpenGL 3.3 core context at the
// primary monitor's resolution, and loads the GL entry points: the game gets ready in it while
// the start-up question stands. Every failure is fatal: a console line, the console pause,
// exit status -1.
GLFWwindow* openGameWindow();
// Shows the window as the player chose: on the primary monitor in full screen, or windowed.
void showGameWindow(GLFWwindow* window, bool fullScreen);

} // namespace vessa::app
