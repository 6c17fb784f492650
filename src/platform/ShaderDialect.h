// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

namespace vessa::platform {

// The game's GLSL sources are written for OpenGL 3.3 core ("#version 330 core" on their first
// line). The browser's WebGL 2 compiles OpenGL ES 3.0's GLSL: there the version line becomes ES's,
// with the precisions ES asks every shader to state put in front of the same body. Elsewhere the
// source is returned as it is.
std::string sourceForThisContext(const std::string& source);

// The same for OpenGL ES, on any system (for the tests).
std::string sourceForOpenGlEs(const std::string& source);

} // namespace vessa::platform
