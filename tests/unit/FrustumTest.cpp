// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene/Frustum.h"
#include "scene/GameCameras.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <cmath>

using vessa::scene::Frustum;
using namespace vessa::scene::gameCameras;

namespace {

// The game's camera in a 4:3 window.
const float aspect = 4.0f / 3.0f;
const float tanV = std::tan(glm::radians(kFieldOfView * 0.5f));
const float tanH = tanV * aspect;

// A camera placed off the origin and turned, so the view matrix takes part in the result.
const glm::mat4 view =
    glm::lookAt(glm::vec3(10.0f, 5.0f, 20.0f), glm::vec3(-30.0f, 0.0f, -60.0f), glm::vec3(0.0f, 1.0f, 0.0f));

enum class Side { None, Right, Left, Top, Bottom };

struct CubeCase {
    const char* name;
    Side side;        // for side cases: centre pushed out of this side plane
    glm::vec3 eyePos; // otherwise: the centre in eye coordinates
    float offset;     // perpendicular distance outside the side plane
    bool visible;
};

glm::vec3 eyeCentre(const CubeCase& c) {
    const float depth = 100.0f;
    glm::vec3 onPlane, normal;
    switch (c.side) {
    case Side::None:
        return c.eyePos;
    case Side::Right:
        onPlane = {tanH * depth, 0, -depth};
        normal = {1, 0, tanH};
        break;
    case Side::Left:
        onPlane = {-tanH * depth, 0, -depth};
        normal = {-1, 0, tanH};
        break;
    case Side::Top:
        onPlane = {0, tanV * depth, -depth};
        normal = {0, 1, tanV};
        break;
    case Side::Bottom:
        onPlane = {0, -tanV * depth, -depth};
        normal = {0, -1, tanV};
        break;
    }
    return onPlane + glm::normalize(normal) * c.offset;
}

const CubeCase cases[] = {
    {"400 ahead", Side::None, {0, 0, -400}, 0, true},
    {"beyond the far plane", Side::None, {0, 0, -700}, 0, true},
    {"centred 1 behind the eye", Side::None, {0, 0, 1}, 0, true},
    {"10 behind the eye", Side::None, {0, 0, 10}, 0, false},
    {"right, 5.3 out", Side::Right, {}, 5.3f, false},
    {"left, 5.3 out", Side::Left, {}, 5.3f, false},
    {"top, 5.3 out", Side::Top, {}, 5.3f, false},
    {"bottom, 5.3 out", Side::Bottom, {}, 5.3f, false},
    // Less than the half edge out: some corner is inside however the cube meets the plane.
    {"right, straddling", Side::Right, {}, 2.5f, true},
    {"bottom, straddling", Side::Bottom, {}, 2.5f, true},
    {"left, inside", Side::Left, {}, -2.0f, true},
};

glm::vec3 worldCentre(const CubeCase& c) {
    return glm::vec3(glm::inverse(view) * glm::vec4(eyeCentre(c), 1.0f));
}

Frustum gameFrustum() {
    Frustum f;
    f.constructFrustum(glm::perspective(glm::radians(kFieldOfView), aspect, kNearPlane, kFarPlane), view, 149.9f);
    return f;
}

} // namespace

TEST(FrustumTest, CubesAgainstTheGameCamera) {
    const Frustum f = gameFrustum();
    Frustum scaled = f;
    for (glm::vec4& p : scaled.planes) {
        p *= 7.5f; // a positive factor must not change any answer
    }
    for (const CubeCase& c : cases) {
        EXPECT_EQ(f.checkCube(worldCentre(c), 3.0f), c.visible) << c.name;
        EXPECT_EQ(scaled.checkCube(worldCentre(c), 3.0f), c.visible) << c.name << " (scaled planes)";
    }
}

TEST(FrustumTest, ZeroPlanesPassEverything) {
    const Frustum f;
    for (const CubeCase& c : cases) {
        EXPECT_TRUE(f.checkCube(worldCentre(c), 3.0f)) << c.name;
    }
}

TEST(FrustumTest, RebuildLeavesTheCallersProjectionAlone) {
    // The depth remapping works on a copy; the renderer uses the same matrix for drawing.
    const glm::mat4 projection = glm::perspective(glm::radians(kFieldOfView), aspect, kNearPlane, kFarPlane);
    const glm::mat4 copy = projection;
    Frustum f;
    f.constructFrustum(projection, view, 149.9f);
    EXPECT_EQ(projection, copy);
    for (const glm::vec4& p : f.planes) {
        EXPECT_NEAR(glm::length(p), 1.0f, 1e-5f);
    }
}
