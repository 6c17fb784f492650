#include "GlContext.h"

#include "app/GameState.h"

namespace quendra::test {

GlContext::GlContext(int width, int height) {
    if (!glfwInit()) {
        return;
    }
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    window_ = glfwCreateWindow(width, height, "quendra-test", nullptr, nullptr);
    if (!window_) {
        return;
    }
    glfwMakeContextCurrent(window_);
    glewExperimental = GL_TRUE;
    if (glewInit() != GLEW_OK) {
        glfwDestroyWindow(window_);
        window_ = nullptr;
        return;
    }
    glGetError(); // GLEW may leave an error behind
}

GlContext::~GlContext() {
    if (window_) {
        glfwDestroyWindow(window_);
    }
    glfwTerminate();
}

void GlTest::SetUp() {
    gameState = GameState{};
    context = new GlContext();
    ASSERT_TRUE(context->ok()) << "no OpenGL 3.3 context (is DISPLAY set to a running Xvfb?)";
}

void GlTest::TearDown() {
    delete context;
    context = nullptr;
}

Rgba readPixel(int x, int y) {
    Rgba p{};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &p);
    return p;
}

} // namespace quendra::test
