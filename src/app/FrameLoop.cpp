#include "app/FrameLoop.h"

#include "app/GameState.h"

#include <iostream>

FrameParts gameFrameParts() {
    return FrameParts{[] {}, [](double) {}, [](double) {}, [](int) {}};
}

void onFramebufferResize(GLFWwindow*, int, int) {}

double frameDelta(double now, double& previous, bool useFrameTime) {
    const double delta = useFrameTime ? now - previous : 1.0;
    previous = now;
    return delta;
}

float advanceSkyBoxTimer(float timer, double delta) {
    return timer;
    (void)delta;
}

bool reportGlError(std::ostream&) { return false; }

void runFrame(GLFWwindow*, double&, const FrameParts&) {}

void runFrameLoop(GLFWwindow*, double, const FrameParts&) {}
