// SPDX-License-Identifier: GPL-3.0-or-later
#version 330 core
// Lens flare from the bright image: ghosts of the bright spots mirrored through the
// centre and a halo ring, both tinted by the lens colour ramp.
in vec2 texCoord;
uniform sampler2D colorTexture; // unit 0: the bright image
uniform sampler2D uLensColor;   // unit 1: colour by distance from the centre, along its one row

out vec4 fragColor;

const int ghostCount = 4;
const float ghostSpacing = 0.35;
const float haloWidth = 0.45;
const float haloStrength = 0.6;

float fadeToEdge(vec2 coord) {
    return pow(1.0 - clamp(length(vec2(0.5) - coord) / length(vec2(0.5)), 0.0, 1.0), 4.0);
}

void main() {
    vec2 mirrored = vec2(1.0) - texCoord;
    vec2 ghostStep = (vec2(0.5) - mirrored) * ghostSpacing;

    vec3 result = vec3(0.0);
    for (int i = 0; i < ghostCount; ++i) {
        vec2 coord = fract(mirrored + ghostStep * float(i));
        result += texture(colorTexture, coord).rgb * fadeToEdge(coord);
    }
    result *= texture(uLensColor, vec2(length(vec2(0.5) - mirrored) / length(vec2(0.5)), 0.5)).rgb;

    vec2 haloCoord = mirrored + normalize(ghostStep + vec2(1e-6)) * haloWidth;
    result += texture(colorTexture, haloCoord).rgb * fadeToEdge(haloCoord) * haloStrength;

    fragColor = vec4(result, 1.0);
}
