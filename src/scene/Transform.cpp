#include "scene/Transform.h"

#include <LinearMath/btTransform.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace vessa::scene {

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

} // namespace vessa::scene
