// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "platform/Gl.h"

// Off-screen targets and the bloom / lens-flare chain, all at one eighth of the window size.

// Whether a render texture is ever read smaller than it is (through its mipmaps, rebuilt after
// each change), or only texel for texel and enlarged (no levels at all).
enum class Reduced { ThroughMipmaps, Never };
GLuint createRenderTexture(int width, int height, Reduced reduced);
void createFramebuffer(GLuint& framebuffer, GLuint& depthBuffer, GLuint& colorTexture, int width, int height,
                       Reduced reduced);
GLuint createLensColorTexture();
void blurTexture(GLuint source, GLuint destination);

// Set-up steps 1-3 (targets and textures), run before the world is populated.
void createRenderTargets();
// Deletes what createRenderTargets made and clears its names.
void releaseRenderTargets();
// Set-up steps 4-7 (programs, quads, blur and flare uniforms), run after it.
void createPostProcessing();
// Deletes what createPostProcessing made (quads, programs, the lens ramp) and clears it.
void releasePostProcessing();
// Gives the targets the current window size when it changed since they were made, so the
// picture fills a resized window. Keeps every GL name.
void fitRenderTargetsToWindow();
// The per-frame chain, entered with sceneTarget bound and the scene drawn.
void runPostProcessing();
