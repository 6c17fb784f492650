#include "platform/GlfwInput.h"

#include "platform/Gl.h"

namespace vessa::platform {

namespace {
GlfwInput* inputOf(GLFWwindow* window) {
    return static_cast<GlfwInput*>(glfwGetWindowUserPointer(window));
}

int levelOrTap(int level, bool tapped) {
    return tapped ? GLFW_PRESS : level;
}
} // namespace

GlfwInput::GlfwInput(GLFWwindow* window) : window(window) {
    glfwSetWindowUserPointer(window, this);
    glfwSetKeyCallback(window, onKey);
    glfwSetMouseButtonCallback(window, onMouseButton);
}

GlfwInput::~GlfwInput() {
    glfwSetKeyCallback(window, nullptr);
    glfwSetMouseButtonCallback(window, nullptr);
    glfwSetWindowUserPointer(window, nullptr);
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

void GlfwInput::beginFrame() {
    keyPresses.beginFrame();
    buttonPresses.beginFrame();
}

int GlfwInput::getKey(int key) {
    return levelOrTap(glfwGetKey(window, key), keyPresses.pressedThisFrame(key));
}

int GlfwInput::getMouseButton(int button) {
    return levelOrTap(glfwGetMouseButton(window, button), buttonPresses.pressedThisFrame(button));
}

void GlfwInput::getCursorPos(double& x, double& y) {
    glfwGetCursorPos(window, &x, &y);
}

void GlfwInput::setCursorPos(double x, double y) {
    glfwSetCursorPos(window, x, y);
}

void GlfwInput::setCursorVisible(bool visible) {
    glfwSetInputMode(window, GLFW_CURSOR, visible ? GLFW_CURSOR_NORMAL : GLFW_CURSOR_HIDDEN);
}

} // namespace vessa::platform
