// SPDX-License-Identifier: GPL-3.0-or-later
#version 330 core
// Lit meshes: positions to clip space, plus the world-space position and normal for lighting.
// A mesh drawn once takes its matrices from the uniforms; the waste field is drawn instanced,
// each piece with its own pair of matrices.

in vec3 vertexPositionModel;
in vec2 uv;
in vec3 normalModel;
in mat4 instanceModelToWorld;
in mat4 instanceMVP;

uniform mat4 MVP;
uniform mat4 modelToWorldMatrix;
uniform int instanced;

out vec3 worldPosition;
out vec3 worldNormal;
out vec2 texCoord;

void main()
{
    mat4 model = instanced != 0 ? instanceModelToWorld : modelToWorldMatrix;
    mat4 mvp = instanced != 0 ? instanceMVP : MVP;
    vec4 world = model * vec4(vertexPositionModel, 1.0);
    worldPosition = world.xyz;
    // The inverse transpose keeps normals perpendicular under non-uniform scale.
    worldNormal = transpose(inverse(mat3(model))) * normalModel;
    texCoord = uv;
    gl_Position = mvp * vec4(vertexPositionModel, 1.0);
}
