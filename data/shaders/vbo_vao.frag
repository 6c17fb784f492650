// SPDX-License-Identifier: GPL-3.0-or-later
#version 330 core
// Blinn-Phong lighting of the meshes: an ambient term, one distant point light and the
// ship's two headlamps, plus a faint rim so hulls stand out against black space.

struct PointLight {
    vec3 position;
    vec3 lightColor;
    float fConstantAtt;
    float fLinearAtt;
    float fExpAtt;
};

struct SpotLight {
    vec3 position;
    vec3 lightColor;
    // Points from the lit surface back toward the lamp (the lamps shine along the ship's +Z).
    vec3 direction;
    float fConeAngle;
    float fConeCosine;
    float fLinearAtt;
};

in vec3 worldPosition;
in vec3 worldNormal;
in vec2 texCoord;

uniform vec3 eyePos;
uniform vec3 matColor;
uniform float matShininess;
uniform int useTexture;
uniform sampler2D meshTexture;
uniform vec3 ambientlight;
uniform PointLight lights[1];
uniform SpotLight spotLights[2];
uniform int spotLightsOn;

out vec4 fragColor;

const float kSpecularStrength = 0.5;
const float kRimStrength = 0.18;
const float kRimExponent = 3.0;
// The lamp's full brightness ends at this fraction of the cone angle and fades to the edge.
const float kInnerConeFraction = 0.75;

float specularTerm(vec3 normal, vec3 toLight, vec3 toEye)
{
    if (matShininess <= 0.0 || dot(normal, toLight) <= 0.0) {
        return 0.0;
    }
    vec3 halfway = normalize(toLight + toEye);
    return kSpecularStrength * pow(max(dot(normal, halfway), 0.0), matShininess);
}

void main()
{
    vec4 base = (useTexture != 0) ? texture(meshTexture, texCoord) : vec4(matColor, 1.0);
    vec3 normal = normalize(worldNormal);
    vec3 toEye = normalize(eyePos - worldPosition);
    // Thin parts and open models are seen from both sides.
    if (dot(normal, toEye) < 0.0) {
        normal = -normal;
    }

    vec3 diffuse = vec3(0.0);
    vec3 specular = vec3(0.0);

    vec3 toPoint = lights[0].position - worldPosition;
    float pointDistance = length(toPoint);
    vec3 toPointDir = toPoint / max(pointDistance, 1e-4);
    float pointAtt = 1.0 / max(lights[0].fConstantAtt + lights[0].fLinearAtt * pointDistance
                               + lights[0].fExpAtt * pointDistance * pointDistance, 1e-4);
    diffuse += lights[0].lightColor * max(dot(normal, toPointDir), 0.0) * pointAtt;
    specular += lights[0].lightColor * specularTerm(normal, toPointDir, toEye) * pointAtt;

    if (spotLightsOn != 0) {
        for (int i = 0; i < 2; ++i) {
            vec3 toLamp = spotLights[i].position - worldPosition;
            float lampDistance = length(toLamp);
            vec3 toLampDir = toLamp / max(lampDistance, 1e-4);
            float along = dot(toLampDir, normalize(spotLights[i].direction));
            float innerCosine = cos(radians(spotLights[i].fConeAngle) * kInnerConeFraction);
            float cone = smoothstep(spotLights[i].fConeCosine, max(innerCosine, spotLights[i].fConeCosine + 1e-4), along);
            if (cone <= 0.0) {
                continue;
            }
            float att = cone / (1.0 + spotLights[i].fLinearAtt * lampDistance);
            diffuse += spotLights[i].lightColor * max(dot(normal, toLampDir), 0.0) * att;
            specular += spotLights[i].lightColor * specularTerm(normal, toLampDir, toEye) * att;
        }
    }

    float rim = pow(1.0 - max(dot(normal, toEye), 0.0), kRimExponent) * kRimStrength;
    vec3 lit = base.rgb * (ambientlight + diffuse + vec3(rim)) + specular;
    fragColor = vec4(lit, base.a);
}
