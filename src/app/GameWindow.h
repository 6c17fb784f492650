// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
struct GLFWwindow;

// Initialises GLFW, opens the "Quendra" window with an OpenGL 3.3 core context at the
// primary monitor's resolution (full screen or windowed), and loads the GL entry points.
// Every failure is fatal: a console line, the console pause, exit status -1.
GLFWwindow* openGameWindow(bool fullScreen);
