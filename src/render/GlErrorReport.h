// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "platform/Gl.h"

#include <iosfwd>
#include <string>

namespace vessa::render {

// GLU's name of an OpenGL error, or its number for errors GLU has no name for.
std::string glErrorName(GLenum error);
// Prints at most one pending OpenGL error; true when there was one.
bool reportGlError(std::ostream& out);

} // namespace vessa::render
