// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// GLEW must come before any other OpenGL header, GLFW included.
#include <GL/glew.h>
#include <GLFW/glfw3.h>
#ifdef __EMSCRIPTEN__
#include "platform/BrowserGlfw.h"
#endif

namespace vessa::gl {
// Whether a framebuffer may draw into one level of a texture while the draw reads another level
// of it. WebGL 2 refuses that as a feedback loop; there the driver's own mipmap generation
// makes the levels instead.
#ifdef __EMSCRIPTEN__
constexpr bool kDrawsIntoLevelsItReads = false;
#else
constexpr bool kDrawsIntoLevelsItReads = true;
#endif
} // namespace vessa::gl
