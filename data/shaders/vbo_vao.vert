// SPDX-License-Identifier: GPL-3.0-or-later
#version 330 core
// Lit meshes: positions to clip space, plus the world-space position and normal for lighting.

in vec3 vertexPositionModel;
in vec2 uv;
in vec3 normalModel;

uniform mat4 MVP;
uniform mat4 modelToWorldMatrix;

out vec3 worldPosition;
out vec3 worldNormal;
out vec2 texCoord;

void main()
{
    vec4 world = modelToWorldMatrix * vec4(vertexPositionModel, 1.0);
    worldPosition = world.xyz;
    // The inverse transpose keeps normals perpendicular under non-uniform scale.
    worldNormal = transpose(inverse(mat3(modelToWorldMatrix))) * normalModel;
    texCoord = uv;
    gl_Position = MVP * vec4(vertexPositionModel, 1.0);
}
