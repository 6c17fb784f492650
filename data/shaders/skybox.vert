// SPDX-License-Identifier: GPL-3.0-or-later
#version 330 core
// The sky cube, pinned to the far plane so everything else is drawn in front of it.
in vec3 vertexPositionModel;
uniform mat4 MVP;

out vec3 direction;

void main() {
    direction = vertexPositionModel;
    vec4 position = MVP * vec4(vertexPositionModel, 1.0);
    gl_Position = position.xyww;
}
