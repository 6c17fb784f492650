// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/GameplayFixture.h"

#include "app/GameState.h"
#include "scene/Linked_Mesh.h"
#include "scene/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include <memory>
#include <vector>

using namespace vessa::app;

using vessa::scene::Linked_Mesh;
using vessa::scene::Mesh;

namespace quendra::test {
namespace {

// Checks the pose and spin of a mesh tied to a parent mesh. Each test builds a parent, hangs a
// Linked_Mesh on it through the fixture, runs update() with chosen frame times, then compares
// modelMatrix with a matrix built by hand from the parent's pose, the offset and the rotation. The
// comparison is per element, column first as glm stores them, so a failure names the exact cell.
void expectMatrixNear(const glm::mat4& actual, const glm::mat4& expected, float tolerance, const std::string& what) {
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            EXPECT_NEAR(actual[c][r], expected[c][r], tolerance) << what << " [" << c << "][" << r << "]";
        }
    }
}

class LinkedMeshTest : public GameplayTest {
protected:
    // The mesh gets the parent's address, so callers declare the parent first and it outlives the
    // returned mesh.
    std::unique_ptr<Linked_Mesh> attach(Mesh& parent, const glm::vec3& offset) {
        return std::make_unique<Linked_Mesh>(glm::mat4(1.0f), &parent, offset.x, offset.y, offset.z,
                                             gameState.meshShader.get(), *gameState.meshStores, &input);
    }
};

TEST_F(LinkedMeshTest, PropellerTurns190DegreesPerSecondAtAnyFrameRate) {
    const glm::mat4 stationPose =
        vessa::scene::rotateDegrees(glm::translate(glm::mat4(1.0f), glm::vec3(-10, -4, -50)), 30.0f, {1, 0, 0});
    Mesh station(stationPose, shader, *gameState.meshStores);
    const glm::vec3 offset(0.0f, -4.5f, 6.5f);
    // Translating before rotating makes the propeller turn about its own centre; the other order
    // would swing the offset around the station's origin.
    const glm::mat4 expected =
        vessa::scene::rotateDegrees(glm::translate(stationPose, offset), 190.0f, glm::vec3(0, 1, 0));

    // Each sequence adds up to one second, so 190 degrees per second must end at 190 degrees
    // however the second is cut.
    const std::vector<std::vector<double>> frameSequences = {
        {1.0}, std::vector<double>(60, 1.0 / 60.0), std::vector<double>(144, 1.0 / 144.0), {0.5, 0.1, 0.3, 0.05, 0.05}};
    for (const auto& deltas : frameSequences) {
        auto propeller = attach(station, offset);
        propeller->spinRates = glm::vec3(0.0f, 190.0f, 0.0f);
        for (double delta : deltas) {
            propeller->update(delta);
        }
        // Sixty or 144 float additions gather rounding error, hence a tolerance and not equality.
        EXPECT_NEAR(propeller->spinAngles.y, 190.0f, 1e-3f) << deltas.size() << " frames";
        expectMatrixNear(propeller->modelMatrix, expected, 1e-4f, std::to_string(deltas.size()) + " frames");
    }
}

TEST_F(LinkedMeshTest, FollowsTheParentAtItsOffsetInTheParentFrame) {
    const glm::vec3 parentAt(3.0f, 1.0f, -7.0f);
    Mesh ship(vessa::scene::rotateDegrees(glm::translate(glm::mat4(1.0f), parentAt), 90.0f, {0, 1, 0}), shader,
              *gameState.meshStores);
    struct Case {
        glm::vec3 offset;
        glm::vec3 worldShift;
    };
    // The parent is turned 90 degrees about Y, so its local +Z points along world +X: offset
    // (0,0,1) lands at (4,1,-7).
    for (const Case& c : {Case{{0, 2, 0}, {0, 2, 0}}, Case{{0, 0, 1}, {1, 0, 0}}, Case{{0, 0, 0}, {0, 0, 0}}}) {
        auto linked = attach(ship, c.offset);
        // Several frames show that the offset is not added again on every update.
        for (int frame = 0; frame < 3; ++frame) {
            linked->update(1.0 / 60.0);
        }
        EXPECT_EQ(linked->spinAngles, glm::vec3(0.0f));
        glm::mat4 expected = ship.modelMatrix;
        expected[3] = glm::vec4(parentAt + c.worldShift, 1.0f);
        expectMatrixNear(linked->modelMatrix, expected, 1e-5f, "offset");
    }
}

TEST_F(LinkedMeshTest, ASingleNonZeroRateStillAppliesAllThreeRotations) {
    Mesh parent(glm::translate(glm::mat4(1.0f), glm::vec3(1, 2, 3)), shader, *gameState.meshStores);
    auto linked = attach(parent, glm::vec3(0.0f, 1.0f, 0.0f));
    linked->spinRates = glm::vec3(10.0f, 0.0f, 0.0f);
    linked->update(2.0);
    linked->update(1.0);
    // 10 degrees per second over 2 s and then 1 s gives 20 + 10 = 30, exact in float.
    EXPECT_EQ(linked->spinAngles, glm::vec3(30.0f, 0.0f, 0.0f));
    const glm::mat4 expected =
        vessa::scene::rotateDegrees(glm::translate(parent.modelMatrix, glm::vec3(0, 1, 0)), 30.0f, {1, 0, 0});
    expectMatrixNear(linked->modelMatrix, expected, 1e-5f, "x spin");
}

} // namespace
} // namespace quendra::test
