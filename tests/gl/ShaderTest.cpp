// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/Shader.h"
#include "platform/ErrorBox.h"

#include "support/GlContext.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

using namespace vessa::assets;

using namespace quendra::test;

namespace {

const char* const kVertexSource = R"(#version 330 core
in vec3 vertexPositionModel;
out vec3 shade;
void main() { shade = vertexPositionModel; gl_Position = vec4(vertexPositionModel, 1.0); }
)";
const char* const kFragmentSource = R"(#version 330 core
in vec3 shade;
out vec4 fragColor;
void main() { fragColor = vec4(shade, 1.0); }
)";
// Compiles on its own, but a program without an entry point cannot link.
const char* const kUnlinkableFragment = R"(#version 330 core
out vec4 fragColor;
vec4 shadeWithoutMain() { return vec4(1.0); }
)";
const char* const kBrokenSource = "#version 330 core\nvoid main() { this is not glsl }\n";

class ShaderTest : public GlTest {
protected:
    void setUpWithContext() override {
        write("good.vert", kVertexSource);
        write("good.frag", kFragmentSource);
        write("unlinkable.frag", kUnlinkableFragment);
        write("broken.vert", kBrokenSource);
        write("broken.frag", kBrokenSource);
    }
    void write(const std::string& name, const char* text) { std::ofstream(dir.file(name)) << text; }
    // Data paths are written with backslashes; the files are opened with slashes.
    std::string dataPath(const std::string& name) const { return dir.path.string() + "\\" + name; }
    TempDir dir;
};

using ShaderDeathTest = ShaderTest;

// Runs the statement in a child whose standard output goes where the death test looks
// and whose standard input is no terminal, so the console pause returns at once; no box is
// shown for want of a terminal (the platform's tests check that one would be).
#define EXPECT_FATAL(statement, pattern)                                                                               \
    EXPECT_EXIT(                                                                                                       \
        {                                                                                                              \
            vessa::platform::setErrorBoxShower(nullptr);                                                               \
            std::freopen("/dev/null", "r", stdin);                                                                     \
            std::fflush(stdout);                                                                                       \
            dup2(STDERR_FILENO, STDOUT_FILENO);                                                                        \
            statement;                                                                                                 \
        },                                                                                                             \
        ::testing::ExitedWithCode(255), pattern)

} // namespace

TEST_F(ShaderTest, LinksAProgramWithFragColorOnOutputZero) {
    Shader first(dataPath("good.vert"), dataPath("good.frag"));
    Shader second(dataPath("good.vert"), dataPath("good.frag"));
    for (const Shader* s : {&first, &second}) {
        EXPECT_TRUE(glIsProgram(s->programHandle.id()));
        EXPECT_TRUE(glIsShader(s->vertexHandle.id()));
        EXPECT_TRUE(glIsShader(s->fragmentHandle.id()));
        EXPECT_EQ(glGetFragDataLocation(s->programHandle.id(), "fragColor"), 0);
    }
    EXPECT_NE(first.programHandle.id(), second.programHandle.id());
    EXPECT_NE(first.vertexHandle.id(), second.vertexHandle.id());
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(ShaderTest, DestructorReleasesProgramAndShaders) {
    auto* shader = new Shader(dataPath("good.vert"), dataPath("good.frag"));
    const GLuint program = shader->programHandle.id();
    const GLuint vertex = shader->vertexHandle.id();
    delete shader;
    EXPECT_FALSE(glIsProgram(program));
    EXPECT_FALSE(glIsShader(vertex));
}

TEST_F(ShaderDeathTest, EveryFailureEndsTheProcessWithItsMessage) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string missing = dataPath("missing.vert");
    // The vertex file is read first: the fragment file is never reached.
    // (The child makes its own temp dir, so only the path's tail is known here.)
    EXPECT_FATAL(Shader(missing, dataPath("alsomissing.frag")),
                 "Failed to open shader file: /[^\n]*quendra-[^\n/]*\\\\missing\\.vert\n");
    EXPECT_FATAL(Shader(dataPath("good.vert"), dataPath("missing.frag")),
                 "Failed to open shader file: .*missing\\.frag\n");
    // A broken vertex shader is reported even though the fragment file is missing too.
    EXPECT_FATAL(Shader(dataPath("broken.vert"), dataPath("missing.frag")), "Failed to compile shader\n.*error");
    EXPECT_FATAL(Shader(dataPath("good.vert"), dataPath("broken.frag")), "Failed to compile shader\n.*error");
    EXPECT_FATAL(Shader(dataPath("good.vert"), dataPath("unlinkable.frag")), "Failed to link shader program\n.*main");
    GLuint handle = 0;
    EXPECT_FATAL(Shader::loadShader(dataPath("good.vert"), GL_TEXTURE_2D, handle), "Failed to create shader\n");
    // Without a current context the driver hands out no program object.
    EXPECT_FATAL(
        {
            glfwMakeContextCurrent(nullptr);
            Shader(dataPath("good.vert"), dataPath("good.frag"));
        },
        "Failed to create shader program\n");
}
