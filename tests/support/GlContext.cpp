// SPDX-License-Identifier: GPL-3.0-or-later
#include "GlContext.h"

#include "app/GameState.h"
#include "app/InputHandler.h"
#include "scene/MeshStores.h"

using namespace vessa::app;

namespace quendra::test {

// Gives a test a hidden OpenGL window and takes it down again afterwards. SetUp resets the game
// state, creates the context and calls setUpWithContext only when that worked; TearDown goes the
// other way, so GL names are deleted before the context that owns them. A failed step leaves
// window_ null and its reason in error_, which SetUp puts in the test's failure message.
GlContext::GlContext(int width, int height) {
    if (!glfwInit()) {
        fail("glfwInit");
        return;
    }
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    window_ = glfwCreateWindow(width, height, "quendra-test", nullptr, nullptr);
    if (!window_) {
        fail("glfwCreateWindow");
        return;
    }
    glfwMakeContextCurrent(window_);
    glewExperimental = GL_TRUE;
    if (const GLenum status = glewInit(); status != GLEW_OK) {
        glfwDestroyWindow(window_);
        // ok() looks only at this pointer, so a window without loaded entry points must not stay
        // set; null also keeps the destructor from destroying it again.
        window_ = nullptr;
        error_ = std::string("glewInit: ") + reinterpret_cast<const char*>(glewGetErrorString(status));
        return;
    }
    glGetError(); // GLEW may leave an error behind
}

void GlContext::fail(const char* step) {
    const char* description = nullptr;
    glfwGetError(&description);
    error_ = std::string(step) + " failed: " + (description ? description : "no reason given");
}

GlContext::~GlContext() {
    if (window_) {
        glfwDestroyWindow(window_);
    }
    glfwTerminate();
}

void GlTest::SetUp() {
    gameState = GameState{};
    releaseInputLatches();
    context = new GlContext(contextWidth, contextHeight);
    // A failed assertion leaves SetUp here with contextReady_ still false, so TearDown skips the
    // GL clean-up but still deletes the context object.
    ASSERT_TRUE(context->ok()) << "no OpenGL 3.3 context: " << context->error()
                               << " (is DISPLAY set to a running X server, such as Xvfb?)";
    contextReady_ = true;
    setUpWithContext();
}

void GlTest::TearDown() {
    if (contextReady_) {
        tearDownWithContext();
        // The game state's mesh stores hold GL names: they end while their context is there.
        gameState.meshStores->clear();
    }
    contextReady_ = false;
    delete context;
    context = nullptr;
}

Rgba readPixel(int x, int y) {
    Rgba p{};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &p);
    return p;
}

} // namespace quendra::test
