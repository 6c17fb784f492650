// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene/Transform.h"

#include <LinearMath/btTransform.h>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

using namespace vessa::scene;

namespace {
// Checks the matrix helpers that turn and blend poses and carry them to Bullet and back. Matrices
// are compared entry by entry within a tolerance, since the same rotation reached by two routes
// differs in its last bits. Entries are addressed column first, as in glm, so m[3] holds the
// position and m[2] the local Z axis.
void expectNear(const glm::mat4& a, const glm::mat4& b, float tolerance = 1e-5f) {
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            EXPECT_NEAR(a[c][r], b[c][r], tolerance) << "column " << c << " row " << r;
        }
    }
}
} // namespace

TEST(TransformTest, RotationsTakeDegreesAndApplyInTheLocalFrame) {
    const glm::mat4 placed = glm::translate(glm::mat4(1.0f), glm::vec3(4.0f, 4.2f, -49.0f));
    expectNear(rotateDegrees(placed, 0.0f, glm::vec3(0, 1, 0)), placed);

    // A quarter turn about Y: the local +Z axis becomes world +X, and a local step
    // forward moves the object along world +X.
    const glm::mat4 turned = rotateDegrees(placed, 90.0f, glm::vec3(0, 1, 0));
    const glm::vec3 forward = glm::vec3(turned[2]);
    EXPECT_NEAR(forward.x, 1.0f, 1e-6f);
    EXPECT_NEAR(forward.z, 0.0f, 1e-6f);
    const glm::mat4 moved = glm::translate(turned, glm::vec3(0, 0, 1));
    const glm::vec3 step = glm::vec3(moved[3]) - glm::vec3(turned[3]);
    EXPECT_NEAR(step.x, 1.0f, 1e-6f);
    EXPECT_NEAR(step.y, 0.0f, 1e-6f);
    EXPECT_NEAR(step.z, 0.0f, 1e-6f);

    // The game converts radians with 57.29578 before rotating; that must land on the same matrix.
    const float radians = 0.7f;
    // 0.7 radians times 57.29578 is about 40.107 degrees, which the helper has to turn back into
    // 0.7 radians.
    expectNear(rotateDegrees(placed, radians * kDegreesPerRadian, glm::vec3(1, 0, 0)),
               glm::rotate(placed, radians, glm::vec3(1, 0, 0)));
}

TEST(TransformTest, BulletTransformsCarryTheColumnsAsBasisColumns) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), glm::vec3(1.0f, -2.0f, 3.0f));
    m = rotateDegrees(m, 30.0f, glm::normalize(glm::vec3(1, 2, 3)));

    btTransform t;
    toBullet(m, t);
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            // The indices are swapped because Bullet's basis is read row first and glm's matrix
            // column first. The tilted axis makes the rotation unsymmetric, so a transposed copy
            // would fail.
            EXPECT_NEAR(t.getBasis()[r][c], m[c][r], 1e-6f);
        }
    }
    EXPECT_NEAR(t.getOrigin().x(), 1.0f, 1e-6f);
    EXPECT_NEAR(t.getOrigin().y(), -2.0f, 1e-6f);
    EXPECT_NEAR(t.getOrigin().z(), 3.0f, 1e-6f);

    const glm::mat4 back = fromBullet(t);
    expectNear(back, m);
    // These are the entries of the bottom row, which must be exactly 0, 0, 0, 1 for the matrix to
    // stay a plain pose.
    EXPECT_EQ(glm::vec4(back[0][3], back[1][3], back[2][3], back[3][3]), glm::vec4(0, 0, 0, 1));
}

TEST(TransformTest, BlendedPosesMoveStraightAndTurnTheShortWayAtASteadyRate) {
    const glm::mat4 from = glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 2.0f, 0.0f));
    glm::mat4 to = glm::translate(glm::mat4(1.0f), glm::vec3(10.0f, 2.0f, -4.0f));
    to = rotateDegrees(to, 90.0f, glm::vec3(0, 1, 0));
    for (const float t : {0.0f, 0.25f, 0.5f, 1.0f}) {
        const glm::mat4 m = blendPose(from, to, t);
        // Going through mat3 drops the position, so this compares the turn alone. At t = 0.25 it
        // is 22.5 degrees, with the position at (2.5, 2, -1).
        expectNear(glm::mat4(glm::mat3(m)),
                   glm::mat4(glm::mat3(rotateDegrees(glm::mat4(1.0f), 90.0f * t, glm::vec3(0, 1, 0)))));
        EXPECT_NEAR(m[3].x, 10.0f * t, 1e-5f);
        EXPECT_NEAR(m[3].y, 2.0f, 1e-5f);
        EXPECT_NEAR(m[3].z, -4.0f * t, 1e-5f);
    }
    // Both ends are compared without a tolerance, so rounding from taking the pose apart and
    // rebuilding it must not show there.
    EXPECT_EQ(blendPose(from, to, 1.0f), to) << "the newest pose exactly";
    EXPECT_EQ(blendPose(from, to, 0.0f), from);
    // From 350 to 10 degrees the short way passes 0, not 180.
    const glm::mat4 west = rotateDegrees(glm::mat4(1.0f), 350.0f, glm::vec3(0, 0, 1));
    const glm::mat4 east = rotateDegrees(glm::mat4(1.0f), 10.0f, glm::vec3(0, 0, 1));
    expectNear(blendPose(west, east, 0.5f), glm::mat4(1.0f));
    // Scaled objects keep their size between two poses.
    const glm::mat4 big = glm::scale(glm::mat4(1.0f), glm::vec3(3.0f));
    const glm::mat4 bigTurned = rotateDegrees(big, 40.0f, glm::vec3(1, 0, 0));
    // Column 1 is the scaled local Y axis, so its length is the scale. Averaging the two matrices
    // entry by entry would shrink it to 3 x cos 20°, about 2.82.
    EXPECT_NEAR(glm::length(glm::vec3(blendPose(big, bigTurned, 0.5f)[1])), 3.0f, 1e-5f);
}
