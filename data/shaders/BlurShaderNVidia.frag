// SPDX-License-Identifier: GPL-3.0-or-later
#version 330 core
// One direction of a separable Gaussian blur (9 taps, sigma about 2 texels).
in vec2 texCoord;
uniform sampler2D colorTexture; // unit 0
uniform vec2 pixelSize;         // one texel of the target
uniform vec2 direction;         // (1, 0) or (0, 1)

out vec4 fragColor;

const float weights[5] = float[](0.2270270, 0.1945946, 0.1216216, 0.0540541, 0.0162162);

void main() {
    vec2 step = direction * pixelSize;
    vec4 sum = texture(colorTexture, texCoord) * weights[0];
    for (int i = 1; i < 5; ++i) {
        sum += texture(colorTexture, texCoord + step * float(i)) * weights[i];
        sum += texture(colorTexture, texCoord - step * float(i)) * weights[i];
    }
    fragColor = sum;
}
