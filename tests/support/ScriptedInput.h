// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "platform/FramePresses.h"
#include "platform/GamepadLayout.h"
#include "platform/Gl.h"
#include "platform/Input.h"

#include <set>
#include <utility>
#include <vector>

namespace quendra::test {

// Input for tests: keys and buttons held or tapped as scripted, a cursor that the game may move,
// a gamepad plugged in or not, and the player leaving the window.
class ScriptedInput : public vessa::platform::Input {
public:
    void beginFrame() override { left = false; }
    void endTick() override {
        keyTaps.clear();
        buttonTaps.clear();
    }
    int getKey(int key) override { return keys.count(key) || keyTaps.wentDown(key) ? GLFW_PRESS : GLFW_RELEASE; }
    int getMouseButton(int button) override {
        return buttons.count(button) || buttonTaps.wentDown(button) ? GLFW_PRESS : GLFW_RELEASE;
    }
    void getCursorPos(double& x, double& y) override {
        x = cursorX;
        y = cursorY;
    }
    void setCursorPos(double x, double y) override {
        cursorX = x;
        cursorY = y;
        cursorSets.emplace_back(x, y);
    }
    void setCursorVisible(bool visible) override { cursorVisible = visible; }
    bool getGamepad(GLFWgamepadstate& state) override {
        if (padPlugged) {
            state = pad;
        }
        return padPlugged;
    }
    bool windowLeft() override { return left; }
    double seconds() override { return clock; }

    void hold(int key) { keys.insert(key); }
    void release(int key) { keys.erase(key); }
    // Pressed and let go again before the frame reads its keys; counts until a tick ends.
    void tap(int key) { keyTaps.press(key); }
    void tapButton(int button) { buttonTaps.press(button); }
    void releaseAll() {
        keys.clear();
        buttons.clear();
    }
    // A pad at rest, plugged in; pulled out again, whatever it held.
    void plugPad() {
        pad = vessa::platform::restingPad();
        padPlugged = true;
    }
    void unplugPad() { padPlugged = false; }
    void holdPadButton(int button) { pad.buttons[button] = GLFW_PRESS; }
    void releasePadButton(int button) { pad.buttons[button] = GLFW_RELEASE; }
    // The focus went elsewhere or the window was minimised before the frame read its input.
    void leaveWindow() { left = true; }

    std::set<int> keys;
    std::set<int> buttons;
    double cursorX = 0.0;
    double cursorY = 0.0;
    bool cursorVisible = true;
    std::vector<std::pair<double, double>> cursorSets;
    GLFWgamepadstate pad = vessa::platform::restingPad();
    bool padPlugged = false;
    bool left = false;
    // The real time the game reads, moved on by the test.
    double clock = 0.0;

private:
    vessa::platform::FramePresses keyTaps;
    vessa::platform::FramePresses buttonTaps;
};

} // namespace quendra::test
