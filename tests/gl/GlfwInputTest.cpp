#include "platform/GlfwInput.h"
#include "support/GlContext.h"

namespace quendra::test {
namespace {

using vessa::platform::GlfwInput;

// The window's events arrive through the callbacks GlfwInput installs; calling them stands in
// for the X server delivering a press and a release within one poll.
TEST_F(GlTest, GlfwInputCountsATapBetweenTwoFramesForOneFrame) {
    GLFWwindow* window = context->window();
    {
        GlfwInput input(window);
        const GLFWkeyfun onKey = glfwSetKeyCallback(window, nullptr);
        const GLFWmousebuttonfun onButton = glfwSetMouseButtonCallback(window, nullptr);
        ASSERT_NE(onKey, nullptr);
        ASSERT_NE(onButton, nullptr);
        glfwSetKeyCallback(window, onKey);
        glfwSetMouseButtonCallback(window, onButton);

        input.beginFrame();
        onKey(window, GLFW_KEY_F8, 0, GLFW_PRESS, 0);
        onKey(window, GLFW_KEY_F8, 0, GLFW_RELEASE, 0);
        onKey(window, GLFW_KEY_UNKNOWN, 0, GLFW_PRESS, 0); // keys GLFW cannot name are ignored
        onButton(window, GLFW_MOUSE_BUTTON_RIGHT, GLFW_PRESS, 0);
        onButton(window, GLFW_MOUSE_BUTTON_RIGHT, GLFW_RELEASE, 0);
        EXPECT_EQ(input.getKey(GLFW_KEY_F8), GLFW_PRESS);
        EXPECT_EQ(input.getMouseButton(GLFW_MOUSE_BUTTON_RIGHT), GLFW_PRESS);
        EXPECT_EQ(input.getKey(GLFW_KEY_F9), GLFW_RELEASE);
        EXPECT_EQ(input.getMouseButton(GLFW_MOUSE_BUTTON_LEFT), GLFW_RELEASE);

        input.beginFrame();
        EXPECT_EQ(input.getKey(GLFW_KEY_F8), GLFW_RELEASE);
        EXPECT_EQ(input.getMouseButton(GLFW_MOUSE_BUTTON_RIGHT), GLFW_RELEASE);
    }
    EXPECT_EQ(glfwSetKeyCallback(window, nullptr), nullptr) << "the callbacks leave with the input";
    EXPECT_EQ(glfwGetWindowUserPointer(window), nullptr);
}

} // namespace
} // namespace quendra::test
