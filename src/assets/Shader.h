// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "platform/Gl.h"
#include "platform/GlName.h"

#include <string>

namespace vessa::assets {

// One linked GLSL program of a vertex and a fragment shader read from data files.
// Every failure is fatal: a console line, the console pause, exit status -1.
class Shader {
public:
    Shader(const std::string& vertexPath, const std::string& fragmentPath);
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    // Makes `handle` a compiled shader of `kind`; the caller owns it.
    static void loadShader(const std::string& path, GLenum kind, GLuint& handle);
    void link();

    gl::ProgramName programHandle;
    gl::ShaderStageName vertexHandle;
    gl::ShaderStageName fragmentHandle;
};

} // namespace vessa::assets
