// SPDX-License-Identifier: GPL-3.0-or-later
#version 330 core
// One character quad: position in xy (normalised device coordinates), texture in zw running
// from 0 to 1 over the glyph.
in vec4 fontCoords;
// Where the glyph lies in the glyph sheet: its extent in its layer (s, t) and the layer.
in vec3 glyphPlace;

out vec2 glyphCoord;
flat out vec3 place;

void main() {
    glyphCoord = fontCoords.zw;
    place = glyphPlace;
    gl_Position = vec4(fontCoords.xy, 0.0, 1.0);
}
