// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene/Transform.h"

#include <LinearMath/btTransform.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace vessa::scene {

// Turns matrices by degrees, copies poses to and from Bullet, and blends two poses. The blend
// splits both matrices into position, scale and rotation, mixes each part and rebuilds the matrix,
// so a turning object keeps its size where averaged matrices would shrink it.
glm::mat4 rotateDegrees(const glm::mat4& m, float degrees, const glm::vec3& axis) {
    return glm::rotate(m, degrees * kRadiansPerDegree, axis);
}

void toBullet(const glm::mat4& m, btTransform& out) {
    // btScalar is float in Debian's Bullet build, so the 16 floats go across as they lie in memory.
    out.setFromOpenGLMatrix(glm::value_ptr(m));
}

glm::mat4 fromBullet(const btTransform& t) {
    glm::mat4 m(1.0f);
    t.getOpenGLMatrix(glm::value_ptr(m));
    return m;
}

namespace {
struct PoseParts {
    glm::vec3 position;
    glm::vec3 scale;
    glm::quat rotation;
};

PoseParts partsOf(const glm::mat4& m) {
    PoseParts p;
    p.position = glm::vec3(m[3]);
    glm::mat3 basis(m);
    for (int axis = 0; axis < 3; ++axis) {
        p.scale[axis] = glm::length(basis[axis]);
        // quat_cast needs unit axes, so the scale is divided out; an axis of length zero stays as
        // it is.
        if (p.scale[axis] > 0.0f) {
            basis[axis] /= p.scale[axis];
        }
    }
    p.rotation = glm::quat_cast(basis);
    return p;
}
} // namespace

glm::mat4 blendPose(const glm::mat4& from, const glm::mat4& to, float t) {
    // At or past either end the given matrix is returned unchanged, without rounding from the
    // split.
    if (t >= 1.0f || from == to) {
        return to;
    }
    if (t <= 0.0f) {
        return from;
    }
    const PoseParts a = partsOf(from);
    const PoseParts b = partsOf(to);
    glm::mat4 m = glm::mat4_cast(glm::slerp(a.rotation, b.rotation, t));
    const glm::vec3 scale = glm::mix(a.scale, b.scale, t);
    for (int axis = 0; axis < 3; ++axis) {
        // Scaling the columns applies scale before rotation; scales 1 and 3 at t = 0.5 give 2.
        m[axis] *= scale[axis];
    }
    m[3] = glm::vec4(glm::mix(a.position, b.position, t), 1.0f);
    return m;
}

} // namespace vessa::scene
