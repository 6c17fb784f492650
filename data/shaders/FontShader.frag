#version 330 core
// The glyph bitmap holds coverage in its one channel; it becomes the text's alpha.
in vec2 glyphCoord;
uniform sampler2D glyph; // unit 0
uniform vec4 color;

out vec4 fragColor;

void main() {
    fragColor = vec4(color.rgb, color.a * texture(glyph, glyphCoord).r);
}
