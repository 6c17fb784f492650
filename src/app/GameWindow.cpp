// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/GameWindow.h"

#include "platform/ConsolePause.h"
#include "platform/Gl.h"
#include "platform/StartupClock.h"
#include "scene/ViewState.h"

#include <chrono>
#include <iostream>
#include <string>
#include <thread>

using vessa::platform::fatalExit;
using vessa::platform::StartupClock;

namespace vessa::app {

namespace {
constexpr int kFullScreenRefreshRate = 60;
// Used only when GLFW reports no monitor at all.
constexpr int kFallbackWidth = 1280;
constexpr int kFallbackHeight = 720;
// When the question box was the X server's only client, closing it makes a bare server
// (Xvfb, a kiosk session) reset, and for a moment it refuses new connections.
constexpr int kGlfwInitAttempts = 10;
constexpr auto kGlfwInitRetryPause = std::chrono::milliseconds(100);

// GLFW's own reason for its latest failure, if it gave one; read before glfwTerminate, which
// forgets it.
std::string glfwReason() {
    const char* text = nullptr;
    glfwGetError(&text);
    return text ? text : "";
}

// The fatal line, after GLFW's reason for it.
[[noreturn]] void fatalGlfwExit(const std::string& reason, const std::string& line) {
    if (reason.empty()) {
        fatalExit(line);
    }
    vessa::platform::fatalExitLines({reason, line});
}

bool initGlfw() {
    for (int attempt = 1; attempt <= kGlfwInitAttempts; ++attempt) {
        if (glfwInit()) {
            return true;
        }
        if (attempt < kGlfwInitAttempts) {
            std::this_thread::sleep_for(kGlfwInitRetryPause);
        }
    }
    return false;
}
} // namespace

GLFWwindow* openGameWindow(scene::ViewState& view) {
    StartupClock::Scope timed(StartupClock::WindowAndContext);
    if (!initGlfw()) {
        fatalGlfwExit(glfwReason(), "GLFW NOT INITIALIZED");
    }
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);

    GLFWmonitor* monitor = glfwGetPrimaryMonitor();
    const GLFWvidmode* mode = monitor ? glfwGetVideoMode(monitor) : nullptr;
    view.windowWidth = mode ? mode->width : kFallbackWidth;
    view.windowHeight = mode ? mode->height : kFallbackHeight;

    GLFWwindow* window = glfwCreateWindow(view.windowWidth, view.windowHeight, "Quendra", nullptr, nullptr);
    if (!window) {
        const std::string reason = glfwReason();
        glfwTerminate();
        fatalGlfwExit(reason, "NO WINDOW PRESENT!, failed not open it");
    }
    glfwMakeContextCurrent(window);
    // Wait for the monitor at each swap where the driver can; the frame loop paces itself too.
    glfwSwapInterval(1);

    glewExperimental = GL_TRUE;
    const GLenum glewResult = glewInit();
    if (glewResult != GLEW_OK) {
        fatalExit(std::string("Failed to initialize glew, ") +
                  reinterpret_cast<const char*>(glewGetErrorString(glewResult)));
    }
    glGetError(); // glewInit may leave an error behind

    if (glewIsSupported("GL_VERSION_3_3")) {
        std::cout << "GL_VERSION_3_3 SUPPORTED BY THIS SYSTEM" << std::endl;
    }
    if (GLEW_ARB_geometry_shader4) {
        std::cout << "SYSTEM SUPPORT OK" << std::endl;
    }
    return window;
}

void showGameWindow(GLFWwindow* window, bool fullScreen, const scene::ViewState& view) {
    StartupClock::Scope timed(StartupClock::WindowAndContext);
    // Shown first (which gives it the focus), then put on the monitor: Windows (Wine) leaves a
    // window that went full screen while hidden without the focus, and the game then takes itself
    // for away from the start and neither steers by the mouse nor moves the pointer. Shown first,
    // it keeps the focus on the monitor; no call to give it again is needed.
    glfwShowWindow(window);
    GLFWmonitor* monitor = glfwGetPrimaryMonitor();
    if (fullScreen && monitor) {
        // Full screen at the monitor's mode, the size the game was made ready at.
        glfwSetWindowMonitor(window, monitor, 0, 0, view.windowWidth, view.windowHeight, kFullScreenRefreshRate);
    }
}

} // namespace vessa::app
