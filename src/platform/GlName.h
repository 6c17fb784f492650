// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One OpenGL object's name, owned: the object is deleted with the last owner of its name.
// Move-only; a moved-from or empty name deletes nothing. Made and deleted through a kind below.

#include "platform/Gl.h"

#include <utility>

namespace vessa::gl {

template <typename Kind> class GlName {
public:
    GlName() = default;
    // Takes a name made elsewhere (for example by glCreateShader).
    explicit GlName(GLuint adopted) : name(adopted) {}
    // A new object of this kind.
    static GlName make() { return GlName(Kind::make()); }

    ~GlName() { reset(); }
    GlName(const GlName&) = delete;
    GlName& operator=(const GlName&) = delete;
    GlName(GlName&& other) noexcept : name(std::exchange(other.name, 0)) {}
    GlName& operator=(GlName&& other) noexcept {
        if (this != &other) {
            reset();
            name = std::exchange(other.name, 0);
        }
        return *this;
    }

    GLuint id() const { return name; }
    explicit operator bool() const { return name != 0; }
    // Deletes the object now; the name is empty after.
    void reset() {
        if (name != 0) {
            Kind::destroy(name);
            name = 0;
        }
    }

private:
    GLuint name = 0;
};

// One new name from a glGen* function.
template <typename Generate> GLuint generatedName(Generate generate) {
    GLuint name = 0;
    generate(1, &name);
    return name;
}

struct TextureKind {
    static GLuint make() { return generatedName(glGenTextures); }
    static void destroy(GLuint name) { glDeleteTextures(1, &name); }
};

struct BufferKind {
    static GLuint make() { return generatedName(glGenBuffers); }
    static void destroy(GLuint name) { glDeleteBuffers(1, &name); }
};

struct VertexArrayKind {
    static GLuint make() { return generatedName(glGenVertexArrays); }
    static void destroy(GLuint name) { glDeleteVertexArrays(1, &name); }
};

struct FramebufferKind {
    static GLuint make() { return generatedName(glGenFramebuffers); }
    static void destroy(GLuint name) { glDeleteFramebuffers(1, &name); }
};

struct RenderbufferKind {
    static GLuint make() { return generatedName(glGenRenderbuffers); }
    static void destroy(GLuint name) { glDeleteRenderbuffers(1, &name); }
};

struct SamplerKind {
    static GLuint make() { return generatedName(glGenSamplers); }
    static void destroy(GLuint name) { glDeleteSamplers(1, &name); }
};

struct ProgramKind {
    static GLuint make() { return glCreateProgram(); }
    static void destroy(GLuint name) { glDeleteProgram(name); }
};

// A shader stage is made for its stage (glCreateShader), so it is only ever adopted.
struct ShaderStageKind {
    static void destroy(GLuint name) { glDeleteShader(name); }
};

using TextureName = GlName<TextureKind>;
using BufferName = GlName<BufferKind>;
using VertexArrayName = GlName<VertexArrayKind>;
using FramebufferName = GlName<FramebufferKind>;
using RenderbufferName = GlName<RenderbufferKind>;
using SamplerName = GlName<SamplerKind>;
using ProgramName = GlName<ProgramKind>;
using ShaderStageName = GlName<ShaderStageKind>;

} // namespace vessa::gl
