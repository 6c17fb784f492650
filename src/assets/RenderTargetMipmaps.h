// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "platform/Gl.h"

#include <vector>

// Mipmaps of textures that are drawn into. Building the chain of a full-size target costs
// milliseconds on a software renderer, so it is built once after each change, when the
// texture is next sampled, instead of at every draw that samples it. Textures made from
// files get their chain once at upload and are never noted here.
class RenderTargetMipmaps {
public:
    // The texture's base level was (or is about to be) drawn into.
    static void changed(GLuint texture);
    // With `texture` bound to GL_TEXTURE_2D of the active unit: rebuilds its chain if it
    // changed since the last rebuild.
    static void refreshBound(GLuint texture);
    // Forgets every noted change (for a fresh context).
    static void forgetAll();

private:
    static std::vector<GLuint> stale;
};
