#pragma once
#include "platform/Gl.h"

#include <gtest/gtest.h>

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

private:
    GLFWwindow* window_ = nullptr;
};

// Fixture for tests that need a context; also resets the shared game state before each test.
class GlTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    GlContext* context = nullptr;
};

// Reads back an RGBA pixel of the bound read framebuffer.
struct Rgba {
    unsigned char r, g, b, a;
};
Rgba readPixel(int x, int y);

} // namespace quendra::test
