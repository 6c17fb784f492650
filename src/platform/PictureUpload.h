// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "platform/Gl.h"

namespace vessa::platform {

// glTexImage2D of 8-bit pixels with the unpack alignment in force, for pictures kept blue first
// (GL_BGR, GL_BGRA, as the picture decoder keeps them) or red first (GL_RGB, GL_RGBA).
// OpenGL ES (the browser's WebGL 2) takes neither blue-first pixels nor a stored format other than
// the pixels' own: there the rows are copied red first and the texture stores what it is given,
// which shows the same colours. Elsewhere this is glTexImage2D as it stands.
void texImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height, GLenum format,
                const void* pixels);

} // namespace vessa::platform
