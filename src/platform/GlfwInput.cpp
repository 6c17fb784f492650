// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/GlfwInput.h"

#ifdef __EMSCRIPTEN__
#include "platform/BrowserTicks.h"
#endif

namespace vessa::platform {

namespace {
GlfwInput* inputOf(GLFWwindow* window) {
    return static_cast<GlfwInput*>(glfwGetWindowUserPointer(window));
}

int levelOrTap(int level, bool tapped) {
    return tapped ? GLFW_PRESS : level;
}

// GLFW tells of joysticks coming and going through one callback for the whole program, with
// no window to find the input by: the input that listens is kept here.
GlfwInput* joystickListener = nullptr;

bool readGamepad(int joystick, GLFWgamepadstate& state) {
    return glfwGetGamepadState(joystick, &state) == GLFW_TRUE;
}
} // namespace

GlfwInput::GlfwInput(GLFWwindow* window)
    : window(window), presence(glfwGetWindowAttrib(window, GLFW_FOCUSED) == GLFW_TRUE) {
    glfwSetWindowUserPointer(window, this);
    glfwSetKeyCallback(window, onKey);
    glfwSetMouseButtonCallback(window, onMouseButton);
    glfwSetWindowFocusCallback(window, onFocus);
    glfwSetWindowIconifyCallback(window, onIconify);
    for (int joystick = GLFW_JOYSTICK_1; joystick <= GLFW_JOYSTICK_LAST; ++joystick) {
        if (glfwJoystickPresent(joystick) == GLFW_TRUE) {
            padOrder.plugged(joystick);
        }
    }
    joystickListener = this;
    glfwSetJoystickCallback(onJoystick);
}

GlfwInput::~GlfwInput() {
    glfwSetKeyCallback(window, nullptr);
    glfwSetMouseButtonCallback(window, nullptr);
    glfwSetWindowFocusCallback(window, nullptr);
    glfwSetWindowIconifyCallback(window, nullptr);
    passWindowEventsTo(nullptr);
    glfwSetWindowUserPointer(window, nullptr);
    if (joystickListener == this) {
        glfwSetJoystickCallback(nullptr);
        joystickListener = nullptr;
    }
}

void GlfwInput::onKey(GLFWwindow* window, int key, int, int action, int) {
    if (GlfwInput* input = inputOf(window); input && action == GLFW_PRESS) {
        input->keyPresses.press(key);
    }
}

void GlfwInput::onMouseButton(GLFWwindow* window, int button, int action, int) {
    if (GlfwInput* input = inputOf(window); input && action == GLFW_PRESS) {
        input->buttonPresses.press(button);
    }
}

void GlfwInput::onFocus(GLFWwindow* window, int) {
    // The event may be old news: what counts is where the focus is now.
    if (GlfwInput* input = inputOf(window)) {
        input->presence.focusChanged(glfwGetWindowAttrib(window, GLFW_FOCUSED) == GLFW_TRUE);
    }
}

void GlfwInput::onIconify(GLFWwindow* window, int iconified) {
    if (GlfwInput* input = inputOf(window)) {
        input->presence.iconifiedChanged(iconified == GLFW_TRUE);
    }
}

void GlfwInput::onJoystick(int joystick, int event) {
    if (!joystickListener) {
        return;
    }
    if (event == GLFW_CONNECTED) {
        joystickListener->padOrder.plugged(joystick);
    } else if (event == GLFW_DISCONNECTED) {
        joystickListener->padOrder.pulledOut(joystick);
    }
}

void GlfwInput::passWindowEventsTo(WindowListener* listener) {
    windowListener = listener;
    glfwSetFramebufferSizeCallback(window, listener ? onFramebufferSize : nullptr);
    glfwSetWindowContentScaleCallback(window, listener ? onContentScale : nullptr);
    glfwSetWindowRefreshCallback(window, listener ? onRefresh : nullptr);
}

void GlfwInput::onFramebufferSize(GLFWwindow* window, int width, int height) {
    if (GlfwInput* input = inputOf(window); input && input->windowListener) {
        input->windowListener->framebufferResized(width, height);
    }
}

void GlfwInput::onContentScale(GLFWwindow* window, float scaleX, float scaleY) {
    if (GlfwInput* input = inputOf(window); input && input->windowListener) {
        input->windowListener->contentScaleChanged(scaleX, scaleY);
    }
}

void GlfwInput::onRefresh(GLFWwindow* window) {
    if (GlfwInput* input = inputOf(window); input && input->windowListener) {
        input->windowListener->pictureLost();
    }
}

void GlfwInput::beginFrame() {
    presence.beginFrame();
    padRead = false;
}

void GlfwInput::endTick() {
    keyPresses.clear();
    buttonPresses.clear();
#ifdef __EMSCRIPTEN__
    countBrowserTick();
#endif
}

int GlfwInput::getKey(int key) {
    return levelOrTap(glfwGetKey(window, key), keyPresses.wentDown(key));
}

int GlfwInput::getMouseButton(int button) {
    return levelOrTap(glfwGetMouseButton(window, button), buttonPresses.wentDown(button));
}

void GlfwInput::getCursorPos(double& x, double& y) {
    // While the player is away the desktop's pointer is theirs: it neither steers nor is moved.
    if (!presence.away()) {
        glfwGetCursorPos(window, &cursorX, &cursorY);
    }
    x = cursorX;
    y = cursorY;
}

void GlfwInput::setCursorPos(double x, double y) {
    cursorX = x;
    cursorY = y;
    if (!presence.away()) {
        glfwSetCursorPos(window, x, y);
    }
}

void GlfwInput::setCursorVisible(bool visible) {
    // Hidden, the pointer is disabled: the window reports motion, and GLFW (the page's pointer
    // lock in the browser) adds it to a pointer of its own that only the game reads and puts back.
    // Reading the desktop's pointer and moving it back to the centre would lose every motion that
    // arrives in between, which a stalled frame makes likely. GLFW brings the desktop's pointer
    // back to the centre itself, and keeps it in the window.
    glfwSetInputMode(window, GLFW_CURSOR, visible ? GLFW_CURSOR_NORMAL : GLFW_CURSOR_DISABLED);
    // Shown again, the pointer stands where the game last put it (the centre), not where GLFW
    // found it when it disabled it.
    if (visible && !cursorShown) {
        setCursorPos(cursorX, cursorY);
    }
    cursorShown = visible;
}

bool GlfwInput::getGamepad(GLFWgamepadstate& state) {
    if (!padRead) {
        padRead = true;
        // GLFW reads a pad whatever window has the focus; one the player took to another
        // program must not play here meanwhile.
        padPresent = !presence.away() && padOrder.readFirst(readGamepad, pad);
    }
    if (padPresent) {
        state = pad;
    }
    return padPresent;
}

bool GlfwInput::windowLeft() {
    return presence.left();
}

double GlfwInput::seconds() {
    return glfwGetTime();
}

} // namespace vessa::platform
