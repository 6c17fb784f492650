// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "platform/FramePresses.h"
#include "platform/Gl.h"
#include "platform/Input.h"
#include "platform/PadPlugOrder.h"
#include "platform/WindowListener.h"
#include "platform/WindowPresence.h"

namespace vessa::platform {

// The game's input: reads keys, buttons and the cursor of one GLFW window, and listens to its
// key and button events so that taps between two frames are not lost. Reads the gamepad plugged
// in first of those still there, and watches the window's focus and minimising to tell when the
// player went away. GLFW gives a window one pointer back to those that listen to it, and it is
// this input's: the window's other events reach the game through passWindowEventsTo.
class GlfwInput : public Input {
public:
    explicit GlfwInput(GLFWwindow* window);
    ~GlfwInput() override;
    GlfwInput(const GlfwInput&) = delete;
    GlfwInput& operator=(const GlfwInput&) = delete;

    void beginFrame() override;
    void endTick() override;
    int getKey(int key) override;
    int getMouseButton(int button) override;
    void getCursorPos(double& x, double& y) override;
    void setCursorPos(double x, double y) override;
    void setCursorVisible(bool visible) override;
    bool getGamepad(GLFWgamepadstate& state) override;
    bool windowLeft() override;
    double seconds() override;

    // The window's size, content scale and lost pictures go to `listener` from now on; to
    // nobody with none.
    void passWindowEventsTo(WindowListener* listener);

private:
    static void onKey(GLFWwindow* window, int key, int scancode, int action, int mods);
    static void onMouseButton(GLFWwindow* window, int button, int action, int mods);
    static void onFocus(GLFWwindow* window, int focused);
    static void onIconify(GLFWwindow* window, int iconified);
    static void onJoystick(int joystick, int event);
    static void onFramebufferSize(GLFWwindow* window, int width, int height);
    static void onContentScale(GLFWwindow* window, float scaleX, float scaleY);
    static void onRefresh(GLFWwindow* window);

    GLFWwindow* window;                       // not owning
    WindowListener* windowListener = nullptr; // not owning
    FramePresses keyPresses;
    FramePresses buttonPresses;
    WindowPresence presence;
    PadPlugOrder padOrder;
    // The pad as read at the frame's first look, and whether there was one.
    GLFWgamepadstate pad{};
    bool padPresent = false;
    bool padRead = false;
    // Where the game last put or found the pointer; what it sees while the player is away.
    double cursorX = 0.0;
    double cursorY = 0.0;
    // Whether the pointer is shown (GLFW's normal mode) or disabled while the game steers.
    bool cursorShown = true;
};

} // namespace vessa::platform
