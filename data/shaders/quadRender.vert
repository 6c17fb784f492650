// SPDX-License-Identifier: GPL-3.0-or-later
#version 330 core
// Shared by every full-screen quad program. The quads are drawn with other programs than
// the one they were built with, so the attribute locations are fixed here for all of them.
layout(location = 0) in vec3 vertexPositionModel;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec3 normalModel;

out vec2 texCoord;

void main() {
    texCoord = uv;
    gl_Position = vec4(vertexPositionModel, 1.0);
}
