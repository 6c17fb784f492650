// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/Shader.h"

#include "app/StartupClock.h"
#include "platform/ConsolePause.h"
#include "platform/DataPath.h"

#include <fstream>
#include <iterator>
#include <vector>

using vessa::platform::fatalExit;
using vessa::platform::fatalExitLines;

Shader::Shader(const std::string& vertexPath, const std::string& fragmentPath) {
    StartupClock::Scope timed(StartupClock::Shaders);
    programHandle = 0;
    vertexHandle = 0;
    fragmentHandle = 0;
    programHandle = glCreateProgram();
    if (programHandle == 0) {
        fatalExit("Failed to create shader program");
    }
    loadShader(vertexPath, GL_VERTEX_SHADER, vertexHandle);
    loadShader(fragmentPath, GL_FRAGMENT_SHADER, fragmentHandle);
    link();
}

Shader::~Shader() {
    glDeleteProgram(programHandle);
    glDeleteShader(vertexHandle);
    glDeleteShader(fragmentHandle);
}

namespace {
// The driver's log of a shader or a program, zero-terminated (an empty line when there is none).
template <typename GetParameter, typename GetLog>
std::vector<char> infoLog(GLuint object, GetParameter getParameter, GetLog getLog) {
    GLint logLength = 0;
    getParameter(object, GL_INFO_LOG_LENGTH, &logLength);
    std::vector<char> log(static_cast<size_t>(logLength > 0 ? logLength : 0) + 1, '\0');
    if (logLength > 0) {
        getLog(object, logLength, nullptr, log.data());
    }
    return log;
}
} // namespace

void Shader::loadShader(const std::string& path, GLenum kind, GLuint& handle) {
    std::ifstream file(vessa::platform::nativePath(path));
    if (!file.good()) {
        fatalExit("Failed to open shader file: " + path);
    }
    const std::string source((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    file.close();

    handle = glCreateShader(kind);
    if (handle == 0) {
        fatalExit("Failed to create shader");
    }
    const char* text = source.c_str();
    glShaderSource(handle, 1, &text, nullptr);
    glCompileShader(handle);

    GLint compiled = 0;
    glGetShaderiv(handle, GL_COMPILE_STATUS, &compiled);
    if (compiled != 0 && glIsShader(handle)) {
        return;
    }
    fatalExitLines({"Failed to compile shader", infoLog(handle, glGetShaderiv, glGetShaderInfoLog).data()});
}

void Shader::link() {
    glAttachShader(programHandle, vertexHandle);
    glAttachShader(programHandle, fragmentHandle);
    glBindFragDataLocation(programHandle, 0, "fragColor");
    glLinkProgram(programHandle);

    GLint linked = 0;
    glGetProgramiv(programHandle, GL_LINK_STATUS, &linked);
    if (linked != 0) {
        return;
    }
    fatalExitLines(
        {"Failed to link shader program", infoLog(programHandle, glGetProgramiv, glGetProgramInfoLog).data()});
}
