// SPDX-License-Identifier: GPL-3.0-or-later
#version 330 core
// The final picture in one pass: the scene with the bloom and flare images added, as blending
// each of them on top with (ONE, ONE) into the 8-bit window would give. Every sample is first
// rounded to the window's 8 bits, as the blend does with each quad's colour before it adds and
// saturates; the sum then rounds to the same value.
//
// The scene target has the window's size: each pixel reads its own texel, which is 8-bit
// already, without filtering. The effect images are enlarged with linear filtering.
in vec2 texCoord;
uniform sampler2D sceneTexture; // unit 0
uniform sampler2D bloomTexture; // unit 1
uniform sampler2D flareTexture; // unit 2
uniform int bloomOn;
uniform int flareOn;

out vec4 fragColor;

vec4 asStored(vec4 colour) {
    return floor(clamp(colour, 0.0, 1.0) * 255.0 + 0.5) / 255.0;
}

void main() {
    vec4 sum = texelFetch(sceneTexture, ivec2(gl_FragCoord.xy), 0);
    if (bloomOn != 0) {
        sum += asStored(texture(bloomTexture, texCoord));
    }
    if (flareOn != 0) {
        sum += asStored(texture(flareTexture, texCoord));
    }
    fragColor = sum;
}
