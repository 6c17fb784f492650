// SPDX-License-Identifier: GPL-3.0-or-later
#version 330 core
// The glyph bitmap holds coverage in its one channel; it becomes the text's alpha.
in vec2 glyphCoord;
flat in vec3 place;
uniform sampler2DArray glyphs; // unit 0
uniform vec4 color;

out vec4 fragColor;

void main() {
    // The layer sides are powers of two, so this scaling is exact: the glyph is sampled just
    // as from a texture of its own size.
    float coverage = texture(glyphs, vec3(glyphCoord * place.xy, place.z)).r;
    // Text is also drawn with blending off (the game-over screen, transparency switched off):
    // the empty part of each glyph's quad must then leave the picture alone, not fill a block.
    if (coverage <= 0.0) {
        discard;
    }
    fragColor = vec4(color.rgb, color.a * coverage);
}
