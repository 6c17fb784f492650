// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "platform/Gl.h"

// The least full-screen work of a post-processed frame, as a yardstick for the game's frame:
// a window-sized scene target cleared and its mipmaps built, then three full-screen quads
// blended into the window, and the swap.
class FloorProbe {
public:
    FloorProbe(int width, int height);
    ~FloorProbe();
    FloorProbe(const FloorProbe&) = delete;
    FloorProbe& operator=(const FloorProbe&) = delete;

    // One frame, finished: the seconds it took.
    double frame(GLFWwindow* window);

private:
    int width;
    int height;
    GLuint program = 0;
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint sceneTexture = 0;
    GLuint smallTexture = 0;
    GLuint framebuffer = 0;
    GLuint depthBuffer = 0;
};
