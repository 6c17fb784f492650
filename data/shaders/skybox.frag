// SPDX-License-Identifier: GPL-3.0-or-later
#version 330 core
in vec3 direction;
uniform samplerCube cubeMap; // unit 0

out vec4 fragColor;

void main() {
    fragColor = texture(cubeMap, direction);
}
