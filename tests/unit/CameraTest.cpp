// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene/Camera.h"
#include "scene/GameCameras.h"
#include "scene/PerspectiveProjection.h"
#include "support/ScriptedInput.h"

#include <gtest/gtest.h>

#include <cmath>

using vessa::scene::Camera;
using namespace vessa::scene::gameCameras;

namespace quendra::test {
namespace {

// The view direction of a camera, read back from its view matrix.
glm::vec3 lookDirection(const Camera& camera) {
    // The matrix named modelMatrix maps world to camera. In its inverse the third column is the
    // camera's backward axis in the world, hence the minus sign.
    const glm::mat4 toWorld = glm::inverse(camera.modelMatrix);
    return -glm::vec3(toWorld[2]);
}

// Cameras built here point at the fixture's projection and input. All cases within one test share
// that input, so each case has to set or clear what an earlier one left behind.
class CameraTest : public ::testing::Test {
protected:
    Camera makeCamera(int width, int height) {
        Camera camera(glm::mat4(1.0f), &projection, &input, glm::vec3(0.0f), glm::vec3(0.0f));
        // The size must be set before update, which takes the window's centre from it.
        camera.windowWidth = width;
        camera.windowHeight = height;
        return camera;
    }
    vessa::scene::PerspectiveProjection projection{kFieldOfView, kNearPlane, kFarPlane};
    ScriptedInput input;
};

TEST_F(CameraTest, MouseLookUsesOnlyJumpsWithinHalfTheWindow) {
    struct Case {
        int width, height;
        double x, y;
        // The expected angles follow 0.004 radians per pixel: 200 pixels right of the centre turn
        // 0.8, and 150 pixels above it turn 0.6 up. One pixel more in either direction is ignored
        // completely, not clamped.
        float yaw, pitch; // radians the view turns right and up
    };
    for (const Case& c : {Case{800, 600, 400, 300, 0.0f, 0.0f}, Case{800, 600, 600, 300, 0.8f, 0.0f},
                          Case{800, 600, 601, 300, 0.0f, 0.0f}, Case{800, 600, 200, 300, -0.8f, 0.0f},
                          Case{800, 600, 400, 150, 0.0f, 0.6f}, Case{800, 600, 400, 149, 0.0f, 0.0f},
                          Case{800, 600, 400, 450, 0.0f, -0.6f}, Case{801, 601, 600, 300, 0.8f, 0.0f},
                          Case{801, 601, 601, 451, 0.0f, 0.0f}, Case{801, 601, 400, 450, 0.0f, -0.6f}}) {
        Camera camera = makeCamera(c.width, c.height);
        input.cursorX = c.x;
        input.cursorY = c.y;
        // The list would otherwise keep the entries of earlier cases and break the count below.
        input.cursorSets.clear();
        camera.update(1.0);
        // The cursor is put back once per update, even when the jump was ignored.
        ASSERT_EQ(input.cursorSets.size(), 1u);
        // Integer division on purpose: a window 801 wide has its centre at 400, so 600 is still a
        // jump of 200 and 601 is too far.
        EXPECT_EQ(input.cursorSets[0], std::make_pair(double(c.width / 2), double(c.height / 2)));
        const glm::vec3 view = lookDirection(camera);
        // Zero when looking along -Z and positive towards +X.
        EXPECT_NEAR(std::atan2(view.x, -view.z), c.yaw, 1e-4f) << c.width << " " << c.x << "," << c.y;
        EXPECT_NEAR(std::asin(view.y), c.pitch, 1e-4f) << c.width << " " << c.x << "," << c.y;
        EXPECT_EQ(camera.position, glm::vec3(0.0f));
    }
}

TEST_F(CameraTest, KeysFlyAlongTheViewAndOpposingKeysCancel) {
    struct Case {
        std::vector<int> keys;
        // Forward and sideways speeds differ: 5.1 against 6 units per second.
        glm::vec3 moved; // after one second looking along -Z
    };
    for (const Case& c :
         {Case{{GLFW_KEY_W}, {0.0f, 0.0f, -5.1f}}, Case{{GLFW_KEY_S}, {0.0f, 0.0f, 5.1f}},
          Case{{GLFW_KEY_D}, {6.0f, 0.0f, 0.0f}}, Case{{GLFW_KEY_A}, {-6.0f, 0.0f, 0.0f}},
          Case{{GLFW_KEY_W, GLFW_KEY_S}, {0.0f, 0.0f, 0.0f}}, Case{{GLFW_KEY_A, GLFW_KEY_D}, {0.0f, 0.0f, 0.0f}}}) {
        Camera camera = makeCamera(800, 600);
        // Keys held by the previous case would otherwise add to this one.
        input.releaseAll();
        for (int key : c.keys) {
            input.hold(key);
        }
        // A centred cursor keeps the view along -Z, so that the moves fall on single axes.
        input.cursorX = 400;
        input.cursorY = 300;
        camera.update(1.0);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(camera.position[i], c.moved[i], 1e-5f) << "key " << c.keys.front() << " axis " << i;
        }
        // The target has to travel with the position, staying one unit ahead.
        EXPECT_NEAR(glm::length(camera.target - camera.position), 1.0f, 1e-5f);
    }
}

TEST_F(CameraTest, CentredCursorRebuildsTheSameView) {
    Camera camera = makeCamera(800, 600);
    // 100 pixels right and 50 up, both within the accepted range, turn the view by 0.4 and 0.2
    // radians.
    input.cursorX = 500; // turn once so the view is not trivial
    input.cursorY = 250;
    camera.update(1.0);
    const glm::mat4 before = camera.modelMatrix;
    // Repeating the update lets small rebuilding errors add up, so a slow drift would show.
    for (int i = 0; i < 10; ++i) {
        camera.update(1.0); // the cursor now rests at the centre
    }
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            EXPECT_NEAR(camera.modelMatrix[c][r], before[c][r], 1e-5f);
        }
    }
}

TEST_F(CameraTest, PadFliesAndTurnsTheFreeCamera) {
    struct Case {
        int axis;
        // The response is not proportional to the raw reading: 0.625 gives half speed, 2.55 of
        // 5.1, while -0.2 gives none. Stick y axes are negative when pushed forward, so -1 flies
        // along -Z.
        float value;
        glm::vec3 moved; // after one second looking along -Z
        float yaw, pitch;
    };
    input.plugPad();
    for (const Case& c : {Case{GLFW_GAMEPAD_AXIS_LEFT_Y, -1.0f, {0.0f, 0.0f, -5.1f}, 0.0f, 0.0f},
                          Case{GLFW_GAMEPAD_AXIS_LEFT_Y, 0.625f, {0.0f, 0.0f, 2.55f}, 0.0f, 0.0f},
                          Case{GLFW_GAMEPAD_AXIS_LEFT_X, 1.0f, {6.0f, 0.0f, 0.0f}, 0.0f, 0.0f},
                          Case{GLFW_GAMEPAD_AXIS_LEFT_X, -0.2f, {0.0f, 0.0f, 0.0f}, 0.0f, 0.0f},
                          Case{GLFW_GAMEPAD_AXIS_RIGHT_X, 0.625f, {0.0f, 0.0f, 0.0f}, 0.75f, 0.0f},
                          Case{GLFW_GAMEPAD_AXIS_RIGHT_Y, -0.625f, {0.0f, 0.0f, 0.0f}, 0.0f, 0.75f}}) {
        Camera camera = makeCamera(800, 600);
        // Starts from a pad at rest so that the axis moved by the previous case does not stay
        // deflected.
        input.pad = vessa::platform::restingPad();
        input.pad.axes[c.axis] = c.value;
        // Keeps the mouse from adding a turn of its own.
        input.cursorX = 400;
        input.cursorY = 300;
        camera.update(1.0);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(camera.position[i], c.moved[i], 1e-5f) << "axis " << c.axis << " at " << c.value;
        }
        const glm::vec3 view = lookDirection(camera);
        EXPECT_NEAR(std::atan2(view.x, -view.z), c.yaw, 1e-4f) << "axis " << c.axis << " at " << c.value;
        EXPECT_NEAR(std::asin(view.y), c.pitch, 1e-4f) << "axis " << c.axis << " at " << c.value;
    }
}

TEST(PerspectiveProjectionTest, MatchesTheGameProjection) {
    // 60 degrees of view from top to bottom, nothing nearer than 0.1 or farther than 500.
    vessa::scene::PerspectiveProjection projection(kFieldOfView, kNearPlane, kFarPlane);
    // glm indexes by column first, so m[3][2] below is the third row of the last column.
    const glm::mat4 m = projection.getProjectionMatrix(800.0f / 600.0f);
    EXPECT_NEAR(m[1][1], 1.7320508f, 1e-5f) << "1 / tan(30 degrees)";
    EXPECT_NEAR(m[0][0], 1.2990381f, 1e-5f) << "the same, over the 4:3 aspect";
    // Depth terms for near 0.1 and far 500: -(far + near) / (far - near) here, and -2 * far * near
    // / (far - near) in the next check.
    EXPECT_NEAR(m[2][2], -500.1f / 499.9f, 1e-6f);
    EXPECT_NEAR(m[3][2], -100.0f / 499.9f, 1e-6f);
    // Copies the negated view depth into w, which makes the later division shrink distant things.
    EXPECT_EQ(m[2][3], -1.0f);
    // Everything else is zero.
    for (auto [c, r] :
         {std::pair{0, 1}, {0, 2}, {0, 3}, {1, 0}, {1, 2}, {1, 3}, {2, 0}, {2, 1}, {3, 0}, {3, 1}, {3, 3}}) {
        // Compared exactly, since these entries should be plain zeros and not rounded results.
        EXPECT_EQ(m[c][r], 0.0f) << c << "," << r;
    }
}

} // namespace
} // namespace quendra::test
