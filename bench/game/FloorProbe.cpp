// SPDX-License-Identifier: GPL-3.0-or-later
#include "FloorProbe.h"

#include <chrono>
#include <vector>

namespace {
// Divides both sides of the window for the small texture: 1920x1080 gives 240x135.
constexpr int kEffectDivisor = 8;

// Corners run from -1 to 1 and serve directly as clip coordinates; uv maps them to 0 to 1, as -1 *
// 0.5 + 0.5 = 0 and 1 * 0.5 + 0.5 = 1.
const char* const kVertexSource = R"(#version 330 core
in vec2 corner;
out vec2 uv;
void main() { uv = corner * 0.5 + 0.5; gl_Position = vec4(corner, 0.0, 1.0); }
)";
const char* const kFragmentSource = R"(#version 330 core
in vec2 uv;
uniform sampler2D picture;
out vec4 fragColor;
void main() { fragColor = texture(picture, uv); }
)";

GLuint compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

GLuint makeTexture(int width, int height) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Mid grey rather than black, so blending and sampling do real work.
    const std::vector<unsigned char> grey(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 100);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, grey.data());
    // The minifying filter reads mipmaps, so the texture is incomplete, and would not sample
    // properly, until the whole chain exists.
    glGenerateMipmap(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, 0);
    return texture;
}
} // namespace

FloorProbe::FloorProbe(int width, int height) : width(width), height(height) {
    const GLuint vertexShader = compile(GL_VERTEX_SHADER, kVertexSource);
    const GLuint fragmentShader = compile(GL_FRAGMENT_SHADER, kFragmentSource);
    program = glCreateProgram();
    glAttachShader(program, vertexShader);
    glAttachShader(program, fragmentShader);
    // Takes effect only at linking, so it has to come before glLinkProgram. Location 0 is the one
    // the vertex array sets up below.
    glBindAttribLocation(program, 0, "corner");
    glLinkProgram(program);
    // The shaders are only marked for deletion here; they live on while attached and go with the
    // program.
    glDeleteShader(vertexShader);
    glDeleteShader(fragmentShader);

    // Bottom left, bottom right, top left, top right: in this order a four-vertex strip makes two
    // triangles that cover the whole viewport.
    const float corners[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    glGenBuffers(1, &vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    // Records the currently bound buffer in the vertex array, so frame() only has to bind the
    // array. The zero stride means tightly packed pairs of floats.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);

    sceneTexture = makeTexture(width, height);
    smallTexture = makeTexture(width / kEffectDivisor, height / kEffectDivisor);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glGenRenderbuffers(1, &depthBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer);
    // Same size as the scene texture, so the depth attachment covers every pixel of the colour
    // one.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, sceneTexture, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
}

FloorProbe::~FloorProbe() {
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteRenderbuffers(1, &depthBuffer);
    glDeleteTextures(1, &sceneTexture);
    glDeleteTextures(1, &smallTexture);
    glDeleteBuffers(1, &vertexBuffer);
    glDeleteVertexArrays(1, &vertexArray);
    glDeleteProgram(program);
}

double FloorProbe::frame(GLFWwindow* window) {
    // Waits for GL work queued earlier, which would otherwise be charged to this frame.
    glFinish();
    const auto start = std::chrono::steady_clock::now();
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, width, height);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // The scene texture must stop being the render target before it is sampled, as reading a
    // texture while drawing into it is undefined. The viewport set above stays in force for the
    // window.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // The program's sampler uniform is never set, so it keeps its default of unit 0, and the
    // textures must be bound there.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, sceneTexture);
    // Rebuilt every frame because the clear changed only level 0; this chain is part of the cost
    // being measured.
    glGenerateMipmap(GL_TEXTURE_2D);

    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // The quads share one depth, so under the default less-than test the second and third would be
    // rejected and their blending never measured.
    glDisable(GL_DEPTH_TEST);
    glUseProgram(program);
    glBindVertexArray(vertexArray);
    // Drawn before blending is enabled, so the scene replaces what the window held.
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glEnable(GL_BLEND);
    // Plain addition: each small-texture quad adds 100/255, about 0.39, to every channel, and the
    // two together about 0.78, clamped at 1 in a normalised target.
    glBlendFunc(GL_ONE, GL_ONE);
    glBindTexture(GL_TEXTURE_2D, smallTexture);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    glUseProgram(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glfwSwapBuffers(window);
    // Drawing calls and the swap may return before the work is done; waiting here makes the time
    // cover the finished frame.
    glFinish();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
