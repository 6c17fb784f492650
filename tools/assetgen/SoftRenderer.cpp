// SPDX-License-Identifier: GPL-3.0-or-later
#include "SoftRenderer.h"

#include <algorithm>
#include <cmath>

// Rasterises triangle meshes on the CPU into an image owned by the caller, which must outlive the
// renderer. The depth and mask buffers hold one float per pixel, row by row, and stay across
// draw() calls, so separately drawn opaque models hide each other by depth. Depth starts at 1e30
// so that the first surface at a pixel passes. The camera and light are read when draw() runs, so
// set them first.
SoftRenderer::SoftRenderer(Image& image)
    : target(image), depth(size_t(image.width()) * image.height(), 1e30f), mask(depth.size(), 0.0f)
{
}

void SoftRenderer::setCamera(const glm::mat4& v, const glm::mat4& p)
{
    view = v;
    projection = p;
}

void SoftRenderer::setLight(glm::vec3 towardLight, glm::vec3 color, glm::vec3 amb)
{
    // Must not be the zero vector: the diffuse and specular terms in draw() rely on a unit length.
    lightDir = glm::normalize(towardLight);
    lightColor = color;
    ambient = amb;
}

void SoftRenderer::draw(const Model& model, const glm::mat4& modelMatrix, glm::vec3 tint)
{
    const int w = target.width(), h = target.height();
    glm::mat4 mv = view * modelMatrix;
    // The inverse transpose keeps normals perpendicular to their surface when the model matrix
    // scales unevenly.
    glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(modelMatrix)));
    glm::vec3 eye = glm::vec3(glm::inverse(view)[3]);
    struct P {
        glm::vec4 clip;
        glm::vec3 world, n;
        glm::vec2 uv;
    };
    for (auto& group : model.mesh.groups()) {
        const Material* mat = model.findMaterial(group.first);
        const Image* tex = mat && !mat->texture.empty() ? model.findTexture(mat->texture) : nullptr;
        glm::vec3 diffuse = mat ? mat->diffuse : glm::vec3(0.8f);
        float opacity = mat ? mat->opacity : 1.0f;
        float shininess = mat ? std::max(mat->shininess, 1.0f) : 16.0f;
        const auto& v = group.second;
        // Three consecutive vertices form a triangle; one or two left over at the end are ignored.
        for (size_t i = 0; i + 2 < v.size(); i += 3) {
            P p[3];
            bool behind = false;
            for (int k = 0; k < 3; ++k) {
                glm::vec4 world = modelMatrix * glm::vec4(v[i + k].p, 1.0f);
                p[k].world = glm::vec3(world);
                p[k].clip = projection * (mv * glm::vec4(v[i + k].p, 1.0f));
                p[k].n = glm::normalize(normalMatrix * v[i + k].n);
                p[k].uv = v[i + k].uv;
                if (p[k].clip.w < 0.05f) behind = true;
            }
            // There is no clipping: a triangle with even one vertex behind or very near the eye is
            // dropped whole, which keeps the divisions by w away from zero.
            if (behind) continue;
            glm::vec3 s[3];
            for (int k = 0; k < 3; ++k) {
                glm::vec3 ndc = glm::vec3(p[k].clip) / p[k].clip.w;
                // Image rows run downwards, so y is flipped: NDC (-1, 1) lands on pixel position
                // (0, 0).
                s[k] = glm::vec3((ndc.x * 0.5f + 0.5f) * w, (0.5f - ndc.y * 0.5f) * h, ndc.z);
            }
            // Twice the signed area. Dividing by it, sign included, makes the weights positive
            // inside for either winding, so back faces are drawn too.
            float area = (s[1].x - s[0].x) * (s[2].y - s[0].y) - (s[2].x - s[0].x) * (s[1].y - s[0].y);
            if (std::fabs(area) < 1e-9f) continue;
            int x0 = std::max(0, int(std::floor(std::min({s[0].x, s[1].x, s[2].x}))));
            int x1 = std::min(w - 1, int(std::ceil(std::max({s[0].x, s[1].x, s[2].x}))));
            int y0 = std::max(0, int(std::floor(std::min({s[0].y, s[1].y, s[2].y}))));
            int y1 = std::min(h - 1, int(std::ceil(std::max({s[0].y, s[1].y, s[2].y}))));
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x) {
                    float px = x + 0.5f, py = y + 0.5f;
                    // Weights are taken at the pixel centre. For corners (0,0), (4,0), (0,4) the
                    // area is 16 and pixel (0,0) gets 0.75, 0.125 and 0.125.
                    float b0 = ((s[1].x - px) * (s[2].y - py) - (s[2].x - px) * (s[1].y - py)) / area;
                    float b1 = ((s[2].x - px) * (s[0].y - py) - (s[0].x - px) * (s[2].y - py)) / area;
                    float b2 = 1.0f - b0 - b1;
                    if (b0 < 0 || b1 < 0 || b2 < 0) continue;
                    // Depth after the divide by w is linear on the screen, so the plain weights
                    // are right here.
                    float z = b0 * s[0].z + b1 * s[1].z + b2 * s[2].z;
                    size_t idx = size_t(y) * w + x;
                    if (z >= depth[idx]) continue;
                    // Perspective-correct interpolation.
                    float q0 = b0 / p[0].clip.w, q1 = b1 / p[1].clip.w, q2 = b2 / p[2].clip.w, qs = q0 + q1 + q2;
                    glm::vec2 uv = (p[0].uv * q0 + p[1].uv * q1 + p[2].uv * q2) / qs;
                    glm::vec3 n = glm::normalize(p[0].n * q0 + p[1].n * q1 + p[2].n * q2);
                    glm::vec3 pos = (p[0].world * q0 + p[1].world * q1 + p[2].world * q2) / qs;
                    glm::vec3 toEye = glm::normalize(eye - pos);
                    // Turns the normal towards the eye so that both sides of a thin surface are
                    // lit.
                    if (glm::dot(n, toEye) < 0) n = -n;
                    glm::vec3 albedo = tex ? glm::vec3(tex->sample(uv.x, uv.y)) : diffuse;
                    float lambert = std::max(0.0f, glm::dot(n, lightDir));
                    float spec =
                        std::pow(std::max(0.0f, glm::dot(glm::reflect(-lightDir, n), toEye)), shininess) * 0.5f;
                    float rim = std::pow(1.0f - std::max(0.0f, glm::dot(n, toEye)), 3.0f) * 0.25f;
                    glm::vec3 c = albedo * (ambient + lightColor * lambert) + lightColor * spec +
                                  glm::vec3(0.3f, 0.45f, 0.7f) * rim;
                    // Very bright texels are lights: they shine whatever the lighting.
                    float bright = std::max({albedo.r, albedo.g, albedo.b});
                    if (bright > 0.85f && albedo.r + albedo.g + albedo.b > 1.6f) c = glm::max(c, albedo * 1.2f);
                    c *= tint;
                    // Translucent pixels leave depth and mask alone, so opaque surfaces behind
                    // them must be drawn first or they would paint over the blend.
                    if (opacity < 1.0f) {
                        target.blend(x, y, c, opacity);
                        continue;
                    }
                    depth[idx] = z;
                    mask[idx] = 1.0f;
                    target.at(x, y) = glm::vec4(c, 1.0f);
                }
        }
    }
}
