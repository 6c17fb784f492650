// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/GlName.h"

#include "support/GlContext.h"

#include <gtest/gtest.h>

#include <utility>

using namespace vessa;

using namespace quendra::test;

namespace {

// How each kind of name becomes a live object (a generated name is only reserved until first
// bound) and how the driver tells that it still is one.
template <typename Name> struct Probe;

// Name has to be given by the caller, as it cannot be deduced from the arguments; Bind is deduced.
// The first bind turns the reserved name into an object, and binding zero afterwards leaves the
// context without it. The owner is then handed to the caller.
template <typename Name, typename Bind> Name madeAndBound(Bind bind) {
    Name name = Name::make();
    bind(name.id());
    bind(0);
    return name;
}

template <> struct Probe<gl::TextureName> {
    static gl::TextureName make() {
        return madeAndBound<gl::TextureName>([](GLuint name) { glBindTexture(GL_TEXTURE_2D, name); });
    }
    static bool alive(GLuint name) { return glIsTexture(name) == GL_TRUE; }
};

template <> struct Probe<gl::BufferName> {
    static gl::BufferName make() {
        return madeAndBound<gl::BufferName>([](GLuint name) { glBindBuffer(GL_ARRAY_BUFFER, name); });
    }
    static bool alive(GLuint name) { return glIsBuffer(name) == GL_TRUE; }
};

template <> struct Probe<gl::VertexArrayName> {
    // This bind call takes nothing but the name, so it is passed as it is; the others need a
    // target or a unit and are wrapped in a lambda.
    static gl::VertexArrayName make() { return madeAndBound<gl::VertexArrayName>(glBindVertexArray); }
    static bool alive(GLuint name) { return glIsVertexArray(name) == GL_TRUE; }
};

template <> struct Probe<gl::FramebufferName> {
    static gl::FramebufferName make() {
        return madeAndBound<gl::FramebufferName>([](GLuint name) { glBindFramebuffer(GL_FRAMEBUFFER, name); });
    }
    static bool alive(GLuint name) { return glIsFramebuffer(name) == GL_TRUE; }
};

template <> struct Probe<gl::RenderbufferName> {
    static gl::RenderbufferName make() {
        return madeAndBound<gl::RenderbufferName>([](GLuint name) { glBindRenderbuffer(GL_RENDERBUFFER, name); });
    }
    static bool alive(GLuint name) { return glIsRenderbuffer(name) == GL_TRUE; }
};

template <> struct Probe<gl::SamplerName> {
    static gl::SamplerName make() {
        // Samplers are bound to a texture unit rather than a target; unit 0 serves here and is
        // cleared again by the bind of zero.
        return madeAndBound<gl::SamplerName>([](GLuint name) { glBindSampler(0, name); });
    }
    static bool alive(GLuint name) { return glIsSampler(name) == GL_TRUE; }
};

template <> struct Probe<gl::ProgramName> {
    // OpenGL creates programs as live objects at once, so no bind is needed.
    static gl::ProgramName make() { return gl::ProgramName::make(); }
    static bool alive(GLuint name) { return glIsProgram(name) == GL_TRUE; }
};

template <> struct Probe<gl::ShaderStageName> {
    // A shader object needs its stage when it is created, so it is made here and handed to the
    // owner. It counts as a shader without being compiled.
    static gl::ShaderStageName make() { return gl::ShaderStageName(glCreateShader(GL_VERTEX_SHADER)); }
    static bool alive(GLuint name) { return glIsShader(name) == GL_TRUE; }
};

template <typename Name> class GlNameTest : public GlTest {};

using Kinds = ::testing::Types<gl::TextureName, gl::BufferName, gl::VertexArrayName, gl::FramebufferName,
                               gl::RenderbufferName, gl::SamplerName, gl::ProgramName, gl::ShaderStageName>;
TYPED_TEST_SUITE(GlNameTest, Kinds);

} // namespace

// The object lives as long as its last owner: a name moved away, or replaced by another, frees
// nothing when it ends; the name it was replaced with frees its object; the last owner frees it.
TYPED_TEST(GlNameTest, TheLastOwnerAloneDeletesTheObject) {
    using Kind = Probe<TypeParam>;
    // Starts without an object and is declared outside the block, so it outlives the name it takes
    // over from.
    TypeParam kept;
    // A plain copy of the number, because the driver is asked about it after its owner has given
    // it up.
    GLuint first = 0;
    {
        TypeParam made = Kind::make();
        first = made.id();
        ASSERT_NE(first, 0u);
        kept = std::move(made);
        EXPECT_FALSE(made);
    }
    EXPECT_EQ(kept.id(), first);
    EXPECT_TRUE(Kind::alive(first)) << "a moved-from name deleted its object";

    // Made while the first object still lives, so the driver cannot hand out the same number twice
    // and the checks below can tell the two apart.
    TypeParam other = Kind::make();
    const GLuint second = other.id();
    // If the names were 1 and 2, kept goes from 1 to 2 here: 1 must be deleted at once, and 2 must
    // survive with kept as its owner.
    kept = std::move(other);
    EXPECT_FALSE(Kind::alive(first)) << "the object a name held before an assignment was kept";
    EXPECT_TRUE(Kind::alive(second));
    {
        // Ownership moves by construction this time, and the end of the block destroys the owner.
        // Since kept was emptied by the move, nothing else holds the object.
        const TypeParam last(std::move(kept));
        EXPECT_EQ(last.id(), second);
    }
    EXPECT_FALSE(Kind::alive(second)) << "the last owner left its object behind";
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
