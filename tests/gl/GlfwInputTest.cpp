// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/GlfwInput.h"
#include "support/GlContext.h"

#include <X11/Xlib.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace quendra::test {
namespace {

using vessa::platform::GlfwInput;

// The window's events arrive through the callbacks GlfwInput installs; calling them stands in
// for the X server delivering a press and a release within one poll.
TEST_F(GlTest, GlfwInputCountsATapBetweenTwoFramesUntilATickTookIt) {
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

        input.beginFrame(); // a frame that ran no tick: the tap waits for one
        EXPECT_EQ(input.getKey(GLFW_KEY_F8), GLFW_PRESS);
        input.endTick();
        EXPECT_EQ(input.getKey(GLFW_KEY_F8), GLFW_RELEASE);
        EXPECT_EQ(input.getMouseButton(GLFW_MOUSE_BUTTON_RIGHT), GLFW_RELEASE);
    }
    EXPECT_EQ(glfwSetKeyCallback(window, nullptr), nullptr) << "the callbacks leave with the input";
    EXPECT_EQ(glfwGetWindowUserPointer(window), nullptr);
}

// What a listener heard, in order.
struct HeardWindow : vessa::platform::WindowListener {
    void framebufferResized(int width, int height) override {
        heard.push_back("size " + std::to_string(width) + "x" + std::to_string(height));
    }
    void contentScaleChanged(float, float scaleY) override { heard.push_back("scale " + std::to_string(scaleY)); }
    void pictureLost() override { heard.emplace_back("lost"); }
    std::vector<std::string> heard;
};

// The window's other events go through the input's callbacks to the listener it was given,
// to none once it was given none, and the callbacks leave with the input.
TEST_F(GlTest, GlfwInputPassesTheWindowsSizeScaleAndLostPictureToItsListener) {
    GLFWwindow* window = context->window();
    HeardWindow listener;
    {
        GlfwInput input(window);
        input.passWindowEventsTo(&listener);
        const GLFWframebuffersizefun onSize = glfwSetFramebufferSizeCallback(window, nullptr);
        const GLFWwindowcontentscalefun onScale = glfwSetWindowContentScaleCallback(window, nullptr);
        const GLFWwindowrefreshfun onRefresh = glfwSetWindowRefreshCallback(window, nullptr);
        ASSERT_NE(onSize, nullptr);
        ASSERT_NE(onScale, nullptr);
        ASSERT_NE(onRefresh, nullptr);
        onSize(window, 640, 0);
        onScale(window, 1.5f, 2.0f);
        onRefresh(window);
        EXPECT_EQ(listener.heard, (std::vector<std::string>{"size 640x0", "scale 2.000000", "lost"}));

        glfwSetFramebufferSizeCallback(window, onSize);
        input.passWindowEventsTo(nullptr);
        EXPECT_EQ(glfwSetFramebufferSizeCallback(window, nullptr), nullptr) << "given none";
        input.passWindowEventsTo(&listener);
    }
    EXPECT_EQ(glfwSetFramebufferSizeCallback(window, nullptr), nullptr) << "the callbacks leave with the input";
    EXPECT_EQ(glfwSetWindowContentScaleCallback(window, nullptr), nullptr);
    EXPECT_EQ(glfwSetWindowRefreshCallback(window, nullptr), nullptr);
}

// The suite's tests run side by side on one X server, whose focus and pointer they share: a test
// that takes them (a visible window takes the focus when made) holds this lock, across processes.
class XFocusLock {
public:
    XFocusLock() {
        const char* display = std::getenv("DISPLAY");
        const std::string name = std::string("quendra-x-focus") + (display ? display : "") + ".lock";
        fd = open((std::filesystem::temp_directory_path() / name).c_str(), O_CREAT | O_RDWR, 0666);
        if (fd >= 0) {
            flock(fd, LOCK_EX);
        }
    }
    ~XFocusLock() {
        if (fd >= 0) {
            close(fd); // lets the lock go
        }
    }
    XFocusLock(const XFocusLock&) = delete;
    XFocusLock& operator=(const XFocusLock&) = delete;

private:
    int fd;
};

// A small visible window without a context of its own.
struct PlainWindow {
    explicit PlainWindow(const char* title) {
        glfwDefaultWindowHints();
        glfwWindowHint(GLFW_CLIENT_API, GLFW_NO_API);
        window = glfwCreateWindow(64, 64, title, nullptr, nullptr);
    }
    ~PlainWindow() {
        if (window) {
            glfwDestroyWindow(window);
        }
    }
    PlainWindow(const PlainWindow&) = delete;
    PlainWindow& operator=(const PlainWindow&) = delete;
    GLFWwindow* window = nullptr;
};

// With no window manager GLFW sets the X focus itself; a window just mapped may not take it
// at once. The events it causes are left queued for the next glfwPollEvents.
bool giveFocus(GLFWwindow* window) {
    for (int attempt = 0; attempt < 500; ++attempt) {
        glfwFocusWindow(window);
        if (glfwGetWindowAttrib(window, GLFW_FOCUSED) == GLFW_TRUE) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

// The game's window loses the real X focus to another one, gets it back, and is minimised.
TEST_F(GlTest, GlfwInputTellsWhenThePlayerLeavesTheWindow) {
    XFocusLock focus;
    PlainWindow game("quendra-focus-test");
    PlainWindow other("quendra-other-window");
    ASSERT_TRUE(game.window && other.window);
    ASSERT_TRUE(giveFocus(game.window));
    {
        GlfwInput input(game.window);
        input.beginFrame();
        glfwPollEvents(); // the focus events of showing and focusing both windows
        EXPECT_FALSE(input.windowLeft()) << "the focus went away and came back before the first frame";

        ASSERT_TRUE(giveFocus(other.window));
        input.beginFrame();
        glfwPollEvents();
        EXPECT_TRUE(input.windowLeft()) << "the focus went to another window";
        // Away, the desktop's pointer is the player's: the game neither moves nor reads it.
        double realX = 0.0, realY = 0.0, seenX = 0.0, seenY = 0.0;
        glfwGetCursorPos(game.window, &realX, &realY);
        input.setCursorPos(realX + 5.0, realY + 7.0);
        input.getCursorPos(seenX, seenY);
        EXPECT_EQ(std::make_pair(seenX, seenY), std::make_pair(realX + 5.0, realY + 7.0));
        double afterX = 0.0, afterY = 0.0;
        glfwGetCursorPos(game.window, &afterX, &afterY);
        EXPECT_EQ(std::make_pair(afterX, afterY), std::make_pair(realX, realY)) << "the pointer was moved";

        input.beginFrame();
        glfwPollEvents();
        EXPECT_FALSE(input.windowLeft()) << "told once";

        ASSERT_TRUE(giveFocus(game.window));
        input.beginFrame();
        glfwPollEvents();
        EXPECT_FALSE(input.windowLeft()) << "coming back is no leaving";
        input.setCursorPos(3.0, 4.0);
        glfwGetCursorPos(game.window, &afterX, &afterY);
        EXPECT_EQ(std::make_pair(afterX, afterY), std::make_pair(3.0, 4.0)) << "back: the game steers by the pointer";

        // No window manager minimises a window here: GLFW's report is handed over directly.
        const GLFWwindowiconifyfun onIconify = glfwSetWindowIconifyCallback(game.window, nullptr);
        ASSERT_NE(onIconify, nullptr);
        glfwSetWindowIconifyCallback(game.window, onIconify);
        input.beginFrame();
        onIconify(game.window, GLFW_TRUE);
        EXPECT_TRUE(input.windowLeft()) << "minimised";
        input.beginFrame();
        onIconify(game.window, GLFW_FALSE);
        EXPECT_FALSE(input.windowLeft());
    }
    EXPECT_EQ(glfwSetWindowFocusCallback(game.window, nullptr), nullptr) << "the callbacks leave with the input";
    EXPECT_EQ(glfwSetWindowIconifyCallback(game.window, nullptr), nullptr);
}

// The player's hand on the X server: another client, as a real mouse's motion is the server's.
struct Hand {
    Hand() : display(XOpenDisplay(nullptr)) {}
    ~Hand() {
        if (display) {
            XCloseDisplay(display);
        }
    }
    Hand(const Hand&) = delete;
    Hand& operator=(const Hand&) = delete;
    // Moves the pointer by (dx, dy) and waits until the server has done it.
    void move(int dx, int dy) {
        XWarpPointer(display, None, None, 0, 0, 0, 0, dx, dy);
        XSync(display, False);
    }
    Display* display;
};

// A frame reads the pointer and puts it back to the centre; a stalled frame leaves time for the
// hand to move in between. That motion must steer the next frame, not vanish in the putting back.
TEST_F(GlTest, GlfwInputKeepsTheMotionBetweenTheReadAndThePuttingBack) {
    XFocusLock focus;
    PlainWindow game("quendra-pointer-test");
    Hand hand;
    ASSERT_TRUE(game.window && hand.display);
    ASSERT_TRUE(giveFocus(game.window));
    constexpr double kCentre = 32.0;
    constexpr int kDx = 5;
    constexpr int kDy = -7;
    GlfwInput input(game.window);
    input.setCursorPos(3.0, 4.0);  // where the pointer was before the game steered
    input.setCursorVisible(false); // as while the ship is steered
    input.beginFrame();
    glfwPollEvents();
    input.setCursorPos(kCentre, kCentre);

    double x = 0.0, y = 0.0;
    input.getCursorPos(x, y);
    ASSERT_EQ(std::make_pair(x, y), std::make_pair(kCentre, kCentre));
    hand.move(kDx, kDy);
    input.setCursorPos(kCentre, kCentre);

    // The next frames, until the window has reported the motion (or long after it should have).
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    do {
        input.beginFrame();
        glfwPollEvents();
        input.getCursorPos(x, y);
    } while (x == kCentre && y == kCentre && std::chrono::steady_clock::now() < giveUp);
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(kCentre + kDx, kCentre + kDy)) << "the motion was lost";

    // A screen shows the pointer again: it stands where the game put it, not where it was before
    // the game steered.
    input.setCursorPos(kCentre, kCentre);
    input.setCursorVisible(true);
    glfwGetCursorPos(game.window, &x, &y);
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(kCentre, kCentre));
}

} // namespace
} // namespace quendra::test
