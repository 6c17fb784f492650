#pragma once
#include "platform/FramePresses.h"
#include "platform/Gl.h"
#include "platform/Input.h"

#include <set>
#include <utility>
#include <vector>

namespace quendra::test {

// Input for tests: keys and buttons held or tapped as scripted, a cursor that the game may move.
class ScriptedInput : public vessa::platform::Input {
public:
    void beginFrame() override {
        keyTaps.beginFrame();
        buttonTaps.beginFrame();
    }
    int getKey(int key) override {
        return keys.count(key) || keyTaps.pressedThisFrame(key) ? GLFW_PRESS : GLFW_RELEASE;
    }
    int getMouseButton(int button) override {
        return buttons.count(button) || buttonTaps.pressedThisFrame(button) ? GLFW_PRESS : GLFW_RELEASE;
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

    void hold(int key) { keys.insert(key); }
    void release(int key) { keys.erase(key); }
    // Pressed and let go again before the frame reads its keys.
    void tap(int key) { keyTaps.press(key); }
    void tapButton(int button) { buttonTaps.press(button); }
    void releaseAll() {
        keys.clear();
        buttons.clear();
    }

    std::set<int> keys;
    std::set<int> buttons;
    double cursorX = 0.0;
    double cursorY = 0.0;
    bool cursorVisible = true;
    std::vector<std::pair<double, double>> cursorSets;

private:
    vessa::platform::FramePresses keyTaps;
    vessa::platform::FramePresses buttonTaps;
};

} // namespace quendra::test
