#pragma once
#include "platform/Input.h"

struct GLFWwindow;

namespace vessa::platform {

// The game's input: reads keys, buttons and the cursor of one GLFW window.
class GlfwInput : public Input {
public:
    explicit GlfwInput(GLFWwindow* window) : window(window) {}

    int getKey(int key) override;
    int getMouseButton(int button) override;
    void getCursorPos(double& x, double& y) override;
    void setCursorPos(double x, double y) override;
    void setCursorVisible(bool visible) override;

private:
    GLFWwindow* window; // not owning
};

} // namespace vessa::platform
