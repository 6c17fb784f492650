#version 330 core
// One character quad: position in xy (normalised device coordinates), texture in zw.
in vec4 fontCoords;

out vec2 glyphCoord;

void main() {
    glyphCoord = fontCoords.zw;
    gl_Position = vec4(fontCoords.xy, 0.0, 1.0);
}
