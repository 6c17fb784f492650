// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/Shader.h"

#include "platform/ConsolePause.h"
#include "platform/DataPath.h"
#include "platform/FilePath.h"
#include "platform/ShaderDialect.h"
#include "platform/StartupClock.h"

#include <fstream>
#include <iterator>
#include <vector>

using vessa::platform::fatalExit;
using vessa::platform::fatalExitLines;
using vessa::platform::StartupClock;

namespace vessa::assets {

namespace {
// Builds an OpenGL program from a vertex and a fragment shader file. The constructor makes the
// program object, has each file read, adapted to the context and compiled by loadShader, then
// attaches both stages and links them. Each stage is wrapped in an owning name as soon as
// loadShader hands it back. Any failure goes to a fatal exit, with the driver's log for compiling
// and linking; the code after those calls counts on their not returning. A current OpenGL context
// is needed throughout.
gl::ShaderStageName compiledStage(const std::string& path, GLenum kind) {
    GLuint stage = 0;
    Shader::loadShader(path, kind, stage);
    return gl::ShaderStageName(stage);
}
} // namespace

Shader::Shader(const std::string& vertexPath, const std::string& fragmentPath) {
    StartupClock::Scope timed(StartupClock::Shaders);
    programHandle = gl::ProgramName::make();
    if (!programHandle) {
        fatalExit("Failed to create shader program");
    }
    vertexHandle = compiledStage(vertexPath, GL_VERTEX_SHADER);
    fragmentHandle = compiledStage(fragmentPath, GL_FRAGMENT_SHADER);
    link();
}

namespace {
// The driver's log of a shader or a program, zero-terminated (an empty line when there is none).
template <typename GetParameter, typename GetLog>
std::vector<char> infoLog(GLuint object, GetParameter getParameter, GetLog getLog) {
    GLint logLength = 0;
    getParameter(object, GL_INFO_LOG_LENGTH, &logLength);
    // One character more than the driver reports, all zero at first, so data() is a terminated
    // string in any case: a length of 40 gives 41 characters, a length of 0 just the terminator.
    std::vector<char> log(static_cast<size_t>(logLength > 0 ? logLength : 0) + 1, '\0');
    if (logLength > 0) {
        getLog(object, logLength, nullptr, log.data());
    }
    return log;
}
} // namespace

void Shader::loadShader(const std::string& path, GLenum kind, GLuint& handle) {
    std::ifstream file(vessa::platform::filePath(vessa::platform::nativePath(path)));
    if (!file.good()) {
        fatalExit("Failed to open shader file: " + path);
    }
    const std::string source = vessa::platform::sourceForThisContext(
        std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>()));
    file.close();

    handle = glCreateShader(kind);
    if (handle == 0) {
        fatalExit("Failed to create shader");
    }
    const char* text = source.c_str();
    // Null lengths make OpenGL read up to the terminating zero, which c_str() provides.
    glShaderSource(handle, 1, &text, nullptr);
    glCompileShader(handle);

    GLint compiled = 0;
    glGetShaderiv(handle, GL_COMPILE_STATUS, &compiled);
    if (compiled != 0 && glIsShader(handle)) {
        return;
    }
    // The log is a temporary that lives until the end of this whole statement, so its data() stays
    // valid during the call.
    fatalExitLines({"Failed to compile shader", infoLog(handle, glGetShaderiv, glGetShaderInfoLog).data()});
}

void Shader::link() {
    const GLuint program = programHandle.id();
    glAttachShader(program, vertexHandle.id());
    glAttachShader(program, fragmentHandle.id());
    // Has to come before glLinkProgram, since a binding takes effect only at the next link. It
    // ties the fragment output `fragColor` to colour number 0.
    glBindFragDataLocation(program, 0, "fragColor");
    glLinkProgram(program);

    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != 0) {
        return;
    }
    fatalExitLines({"Failed to link shader program", infoLog(program, glGetProgramiv, glGetProgramInfoLog).data()});
}

} // namespace vessa::assets
