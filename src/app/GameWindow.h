// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
struct GLFWwindow;

namespace vessa::scene {
struct ViewState;
}

namespace vessa::app {

// Initialises GLFW, opens the "Quendra" window hidden, with an OpenGL 3.3 core context at the
// primary monitor's resolution (kept in `view`), and loads the GL entry points: the game gets
// ready in it while the start-up question stands. Every failure is fatal: a console line, the
// console pause, exit status -1.
GLFWwindow* openGameWindow(scene::ViewState& view);
// Shows the window as the player chose: on the primary monitor in full screen at the size in
// `view`, or windowed.
void showGameWindow(GLFWwindow* window, bool fullScreen, const scene::ViewState& view);

} // namespace vessa::app
