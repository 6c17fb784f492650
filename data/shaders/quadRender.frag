// SPDX-License-Identifier: GPL-3.0-or-later
#version 330 core
// Shows a texture on a full-screen quad.
in vec2 texCoord;
uniform sampler2D colorTexture; // unit 0

out vec4 fragColor;

void main() {
    fragColor = texture(colorTexture, texCoord);
}
