// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/GlErrorReport.h"

#include <GL/glu.h>

#include <cstdio>
#include <ostream>

namespace vessa::render {

std::string glErrorName(GLenum error) {
    // GLU names only the errors it knew of when it was built and gives null for the others
    // (GL_CONTEXT_LOST, say); streaming a null text would silence the console for good.
    if (const auto* name = reinterpret_cast<const char*>(gluErrorString(error))) {
        return name;
    }
    char unnamed[32];
    std::snprintf(unnamed, sizeof unnamed, "error 0x%04X", static_cast<unsigned>(error));
    return unnamed;
}

bool reportGlError(std::ostream& out) {
    const GLenum error = glGetError();
    if (error == GL_NO_ERROR) {
        return false;
    }
    out << "GL ERROR DETECTED!!!" << glErrorName(error) << std::endl;
    return true;
}

} // namespace vessa::render
