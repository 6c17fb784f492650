#include "assets/Shader.h"

#include "platform/ConsolePause.h"
#include "platform/DataPath.h"

#include <fstream>
#include <iterator>
#include <vector>

using vessa::platform::fatalExit;
using vessa::platform::fatalExitLines;

Shader::Shader(const std::string& vertexPath, const std::string& fragmentPath) {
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
    GLint logLength = 0;
    glGetShaderiv(handle, GL_INFO_LOG_LENGTH, &logLength);
    std::vector<char> log(static_cast<size_t>(logLength > 0 ? logLength : 0) + 1, '\0');
    if (logLength > 0) {
        glGetShaderInfoLog(handle, logLength, nullptr, log.data());
    }
    fatalExitLines({"Failed to compile shader", log.data()});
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
    GLint logLength = 0;
    glGetProgramiv(programHandle, GL_INFO_LOG_LENGTH, &logLength);
    std::vector<char> log(static_cast<size_t>(logLength > 0 ? logLength : 0) + 1, '\0');
    if (logLength > 0) {
        glGetProgramInfoLog(programHandle, logLength, nullptr, log.data());
    }
    fatalExitLines({"Failed to link shader program", log.data()});
}
