// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene/Frustum.h"

#include <cmath>

namespace vessa::scene {

Frustum::Frustum() : planes{} {}

void Frustum::constructFrustum(glm::mat4 projection, glm::mat4 view, float screenDepth) {
    // Pull the depth range in to screenDepth: the far plane then sits behind the eye and
    // never rejects anything in view, the near plane stays just in front of the eye.
    const float zMinimum = -projection[3][2] / projection[2][2];
    const float r = screenDepth / (screenDepth - zMinimum);
    projection[2][2] = r;
    projection[3][2] = -r * zMinimum;

    const glm::mat4 m = projection * view;
    auto row = [&m](int i) { return glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    const glm::vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    planes[0] = r3 + r2;
    planes[1] = r3 - r2;
    planes[2] = r3 + r0; // left
    planes[3] = r3 - r0; // right
    planes[4] = r3 - r1; // top
    planes[5] = r3 + r1; // bottom

    for (glm::vec4& p : planes) {
        const float length = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z + p.w * p.w);
        // A degenerate matrix would give a zero plane; leave it zero (it admits everything)
        // rather than filling it with NaN, which would reject everything.
        if (length > 0.0f && std::isfinite(length)) {
            p /= length;
        }
    }
}

bool Frustum::checkCube(const glm::vec3& center, float halfSize) const {
    const float h = halfSize;
    for (const glm::vec4& p : planes) {
        bool anyInside = false;
        for (int corner = 0; corner < 8 && !anyInside; ++corner) {
            // Corner order: x fastest, then y, then z.
            const float x = center.x + ((corner & 1) ? h : -h);
            const float y = center.y + ((corner & 2) ? h : -h);
            const float z = center.z + ((corner & 4) ? h : -h);
            anyInside = p.x * x + p.y * y + p.z * z + p.w >= 0.0f;
        }
        if (!anyInside) {
            return false;
        }
    }
    return true;
}

} // namespace vessa::scene
