// SPDX-License-Identifier: GPL-3.0-or-later
#version 330 core
// Keeps the bright parts of the picture: everything below the bias goes black, the rest
// is stretched back to the full range.
in vec2 texCoord;
uniform sampler2D colorTexture; // unit 0

out vec4 fragColor;

const float bias = 0.6;
const float scale = 1.0 / (1.0 - bias);

void main() {
    vec3 color = texture(colorTexture, texCoord).rgb;
    fragColor = vec4(max(color - vec3(bias), vec3(0.0)) * scale, 1.0);
}
