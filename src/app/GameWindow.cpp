#include "app/GameWindow.h"

#include "app/GameState.h"
#include "platform/ConsolePause.h"
#include "platform/Gl.h"

#include <iostream>
#include <string>

using vessa::platform::fatalExit;

namespace {
constexpr int kFullScreenRefreshRate = 60;
// Used only when GLFW reports no monitor at all.
constexpr int kFallbackWidth = 1280;
constexpr int kFallbackHeight = 720;
} // namespace

GLFWwindow* openGameWindow(bool fullScreen) {
    if (!glfwInit()) {
        fatalExit("GLFW NOT INITIALIZED");
    }
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    if (fullScreen) {
        glfwWindowHint(GLFW_REFRESH_RATE, kFullScreenRefreshRate);
    }

    GLFWmonitor* monitor = glfwGetPrimaryMonitor();
    const GLFWvidmode* mode = monitor ? glfwGetVideoMode(monitor) : nullptr;
    gameState.windowWidth = mode ? mode->width : kFallbackWidth;
    gameState.windowHeight = mode ? mode->height : kFallbackHeight;

    GLFWwindow* window = glfwCreateWindow(gameState.windowWidth, gameState.windowHeight, "Quendra",
                                          fullScreen ? monitor : nullptr, nullptr);
    if (!window) {
        glfwTerminate();
        fatalExit("NO WINDOW PRESENT!, failed not open it");
    }
    glfwMakeContextCurrent(window);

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
