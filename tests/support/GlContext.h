// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "app/GameState.h"
#include "platform/Gl.h"

#include <gtest/gtest.h>

#include <string>

namespace quendra::test {

// A hidden window with a current OpenGL 3.3 core context and loaded entry points.
class GlContext {
public:
    explicit GlContext(int width = 800, int height = 600);
    ~GlContext();
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    GLFWwindow* window() const { return window_; }
    bool ok() const { return window_ != nullptr; }
    // Why there is no context, when there is none.
    const std::string& error() const { return error_; }

private:
    void fail(const char* step);

    GLFWwindow* window_ = nullptr;
    std::string error_;
};

// Fixture for tests that need a context, with a game state of its own. A fixture's own set-up
// and tear-down go in setUpWithContext and tearDownWithContext, which run only once the context
// exists. Without a context each test then fails alone with one message,
// instead of running game code that crashes or exits the whole test program without GL.
class GlTest : public ::testing::Test {
protected:
    void SetUp() final;
    void TearDown() final;
    virtual void setUpWithContext() {}
    virtual void tearDownWithContext() {}
    GlContext* context = nullptr;
    // The test's game; what it holds of OpenGL ends with the context.
    vessa::app::GameState state;
    // The window's size; a fixture that needs another sets it in its constructor.
    int contextWidth = 800;
    int contextHeight = 600;

private:
    bool contextReady_ = false;
};

// Reads back an RGBA pixel of the bound read framebuffer.
struct Rgba {
    unsigned char r, g, b, a;
};
Rgba readPixel(int x, int y);

} // namespace quendra::test
