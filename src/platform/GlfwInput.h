#pragma once
#include "platform/FramePresses.h"
#include "platform/Input.h"

struct GLFWwindow;

namespace vessa::platform {

// The game's input: reads keys, buttons and the cursor of one GLFW window, and listens to its
// key and button events so that taps between two frames are not lost.
class GlfwInput : public Input {
public:
    explicit GlfwInput(GLFWwindow* window);
    ~GlfwInput() override;
    GlfwInput(const GlfwInput&) = delete;
    GlfwInput& operator=(const GlfwInput&) = delete;

    void beginFrame() override;
    int getKey(int key) override;
    int getMouseButton(int button) override;
    void getCursorPos(double& x, double& y) override;
    void setCursorPos(double x, double y) override;
    void setCursorVisible(bool visible) override;

private:
    static void onKey(GLFWwindow* window, int key, int scancode, int action, int mods);
    static void onMouseButton(GLFWwindow* window, int button, int action, int mods);

    GLFWwindow* window; // not owning
    FramePresses keyPresses;
    FramePresses buttonPresses;
};

} // namespace vessa::platform
