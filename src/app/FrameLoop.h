#pragma once
#include "platform/Gl.h"

#include <iosfwd>
#include <string>

struct GLFWwindow;

// The parts of the game one frame runs, in this order. The game uses gameFrameParts();
// tests substitute their own.
struct FrameParts {
    void (*processInput)();
    void (*stepPhysics)(double delta);
    void (*updateGame)(double delta);
    void (*drawFrame)(int frameTimeMs);
};
FrameParts gameFrameParts();

void onFramebufferResize(GLFWwindow* window, int width, int height);
// The window's content scale changed (moved to another monitor, or the monitor's scale changed).
void onContentScaleChange(GLFWwindow* window, float scaleX, float scaleY);
// The frame delta: the measured time, or exactly 1.0 with the frame-time switch off.
double frameDelta(double now, double& previous, bool useFrameTime);
// skyBoxTimer after a frame of the given delta.
float advanceSkyBoxTimer(float timer, double delta);
// GLU's name of an OpenGL error, or its number for errors GLU has no name for.
std::string glErrorName(GLenum error);
// Prints at most one pending OpenGL error; true when there was one.
bool reportGlError(std::ostream& out);
// One frame; previousTime is the timer reading of the frame before (or of the start).
void runFrame(GLFWwindow* window, double& previousTime, const FrameParts& parts);
// False once Escape, the window's close button or a quit signal has ended the game.
bool anotherFrameWanted(GLFWwindow* window);
// Runs frames until the window closes or Escape ends the game.
void runFrameLoop(GLFWwindow* window, double previousTime, const FrameParts& parts = gameFrameParts());
