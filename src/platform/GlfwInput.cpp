#include "platform/GlfwInput.h"

#include "platform/Gl.h"

namespace vessa::platform {

int GlfwInput::getKey(int key) {
    return glfwGetKey(window, key);
}

int GlfwInput::getMouseButton(int button) {
    return glfwGetMouseButton(window, button);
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
