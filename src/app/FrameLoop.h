#pragma once
struct GLFWwindow;

void onFramebufferResize(GLFWwindow* window, int width, int height);
// The frame delta: the measured time, or exactly 1.0 with the frame-time switch off.
double frameDelta(double now, double& previous, bool useFrameTime);
// skyBoxTimer after a frame of the given delta.
float advanceSkyBoxTimer(float timer, double delta);
// Runs frames until the window closes or Escape ends the game.
void runFrameLoop(GLFWwindow* window);
