#version 330 core
// The glyph bitmap holds coverage in its one channel; it becomes the text's alpha.
in vec2 glyphCoord;
uniform sampler2D glyph; // unit 0
uniform vec4 color;

out vec4 fragColor;

void main() {
    float coverage = texture(glyph, glyphCoord).r;
    // Text is also drawn with blending off (the game-over screen, transparency switched off):
    // the empty part of each glyph's quad must then leave the picture alone, not fill a block.
    if (coverage <= 0.0) {
        discard;
    }
    fragColor = vec4(color.rgb, color.a * coverage);
}
