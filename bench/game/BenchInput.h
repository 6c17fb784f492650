// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "platform/Gl.h"
#include "platform/Input.h"

#include <set>

// Keys held by the benchmark; the cursor stays where the game puts it, so the mouse never steers.
class BenchInput : public vessa::platform::Input {
public:
    void beginFrame() override {} // the benchmark only holds keys, it never taps
    void endTick() override {}
    int getKey(int key) override { return held.count(key) ? GLFW_PRESS : GLFW_RELEASE; }
    int getMouseButton(int) override { return GLFW_RELEASE; }
    void getCursorPos(double& x, double& y) override {
        x = cursorX;
        y = cursorY;
    }
    void setCursorPos(double x, double y) override {
        cursorX = x;
        cursorY = y;
    }
    void setCursorVisible(bool) override {}
    bool getGamepad(GLFWgamepadstate&) override { return false; } // keys only, no pad
    bool windowLeft() override { return false; }
    double seconds() override { return glfwGetTime(); }

    std::set<int> held;

private:
    double cursorX = 0.0;
    double cursorY = 0.0;
};
