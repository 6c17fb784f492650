// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/GameplayFixture.h"

#include "app/GameState.h"
#include "app/WorldPopulation.h"
#include "physics/PhysicsWorld.h"
#include "platform/ErrorBox.h"
#include "scene/Linked_Mesh.h"
#include "scene/Movable_Mesh.h"

#include <btBulletDynamicsCommon.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <utility>
#include <vector>

using namespace vessa::app;
using namespace vessa::physics;

namespace quendra::test {
namespace {

// Checks the waste field, and the ship and station as the game starts, against the bodies the
// physics world holds. The field tests share an order of calls on the fixture's state: enter the
// shape tree, make the PhysicsWorld, create the templates, then spawn and release waste. Templates
// outlive the rounds and lend their collision shapes to the spawned objects, so each release must
// take away the spawned bodies and nothing more.
class WorldPopulationTest : public GameplayTest {};

TEST_F(WorldPopulationTest, FieldGrowsOutwardsAndNeverComesCloserThanZ100) {
    enterShapeTree();
    state.physics = std::make_unique<PhysicsWorld>();
    createWasteTemplates(state);
    ASSERT_EQ(state.wasteTemplates.size(), 10u);
    // Serves twice: as the index of the first spawned body in the list, and as the count every
    // release must return to.
    const size_t templateBodies = state.physics->bodies().size();

    float widestLast = 0.0f;
    for (int round = 0; round < 40; ++round) {
        spawnWaste(state);
        ASSERT_EQ(state.spawnedWaste.size(), 25u);
        const std::vector<btRigidBody*> bodies = state.physics->bodies();
        ASSERT_EQ(bodies.size(), templateBodies + 25);
        // Bodies are listed in creation order: the first and the last object of the field.
        const btVector3 first = bodies[templateBodies]->getWorldTransform().getOrigin();
        const btVector3 last = bodies.back()->getWorldTransform().getOrigin();
        // The bounds fit a box that grows with the object's index i: x within ±(50 + 25i), y
        // within ±(100 + 50i)/3, z from 100 to 200 + 50i. For the last object, i = 24, that gives
        // ±650, ±1300/3 and 1400.
        EXPECT_LE(std::abs(first.x()), 50.0f);
        EXPECT_LE(std::abs(first.y()), 100.0f / 3.0f + 1e-4f);
        EXPECT_GE(first.z(), 100.0f);
        EXPECT_LE(first.z(), 200.0f);
        EXPECT_LE(std::abs(last.x()), 650.0f);
        EXPECT_LE(std::abs(last.y()), 1300.0f / 3.0f + 1e-3f);
        EXPECT_GE(last.z(), 100.0f);
        EXPECT_LE(last.z(), 1400.0f);
        widestLast = std::max({widestLast, std::abs(last.x()), last.z() - 100.0f});
        for (const auto& [waste, wasteTemplate] : state.spawnedWaste) {
            btRigidBody* body = waste->rigidBody;
            ASSERT_NE(body, nullptr);
            EXPECT_GE(body->getWorldTransform().getOrigin().z(), 100.0f);
            // Compared without a tolerance: the drawn position must be the body's own position,
            // not one worked out separately.
            EXPECT_EQ(glm::vec3(waste->modelMatrix[3]),
                      glm::vec3(body->getWorldTransform().getOrigin().x(), body->getWorldTransform().getOrigin().y(),
                                body->getWorldTransform().getOrigin().z()));
            EXPECT_EQ(body->getCollisionShape(), wasteTemplate->rigidBody->getCollisionShape()) << "shared, not copied";
            EXPECT_TRUE(body->getCollisionFlags() & btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
            // Bullet keeps the inverse of the mass, so 0.5 means a mass of 2.
            EXPECT_FLOAT_EQ(body->getInvMass(), 0.5f);
            EXPECT_NE(body->getBroadphaseHandle(), nullptr) << "in the world";
            // The way back from a body to its object; fieldLayout below depends on it.
            EXPECT_EQ(body->getUserPointer(), waste.get());
        }
        releaseWaste(state);
        EXPECT_TRUE(state.spawnedWaste.empty());
        EXPECT_EQ(state.physics->bodies().size(), templateBodies);
        // Zero, not templateBodies: the templates' bodies stay outside the simulated world.
        EXPECT_EQ(state.physics->dynamics().getNumCollisionObjects(), 0);
    }
    // The first object can reach at most 50 in x and 100 in z beyond the near edge, so a value
    // above 100 is possible only in a wider box.
    EXPECT_GT(widestLast, 100.0f) << "the last object's range is wider than the first's";
}

// Each spawned object's template and place, in creation order.
std::vector<std::pair<vessa::scene::Mesh*, btVector3>> fieldLayout(const GameState& state) {
    std::vector<std::pair<vessa::scene::Mesh*, btVector3>> layout;
    const std::vector<btRigidBody*> bodies = state.physics->bodies();
    // Spawned bodies are the newest, so they fill the end of the list. This has to run before
    // releaseWaste, which takes them away.
    const size_t firstWaste = bodies.size() - state.spawnedWaste.size();
    for (size_t i = firstWaste; i < bodies.size(); ++i) {
        const btRigidBody* body = bodies[i];
        // The user pointer is a void*, so the cast must name the very type that was stored: a Mesh
        // pointer.
        auto* waste = static_cast<vessa::scene::Mesh*>(body->getUserPointer());
        layout.emplace_back(state.spawnedWaste.find(waste)->second, body->getWorldTransform().getOrigin());
    }
    return layout;
}

TEST_F(WorldPopulationTest, ASeedLaysOutTheSameFieldEveryTimeAndNoSeedANewOne) {
    enterShapeTree();
    state.physics = std::make_unique<PhysicsWorld>();
    createWasteTemplates(state);
    // Each field is released before the next one is spawned. The layout stays usable afterwards,
    // since it holds copies of the positions and pointers to templates, which are not released.
    auto spawned = [this](std::optional<std::uint32_t> seed) {
        state.fieldSeed = seed;
        spawnWaste(state);
        auto layout = fieldLayout(state);
        releaseWaste(state);
        return layout;
    };
    const auto seven = spawned(7u);
    ASSERT_EQ(seven.size(), 25u);
    // Exact equality covers template and position of all 25 objects, so the choice of kinds must
    // follow the seed as well as the places.
    EXPECT_EQ(spawned(7u), seven);
    EXPECT_NE(spawned(8u), seven);
    EXPECT_NE(spawned(std::nullopt), spawned(std::nullopt));
}

// The field fills its whole box, not only a part of it: over many fields the first and the last
// object come close to every side of theirs. The first lies within x ±50, y ±100/3, z 100 to
// 200, the last within x ±650, y ±1300/3, z 100 to 1400, and the one between within x ±350,
// y ±700/3, z 100 to 800.
TEST_F(WorldPopulationTest, FieldReachesEverySideOfItsBox) {
    enterShapeTree();
    state.physics = std::make_unique<PhysicsWorld>();
    createWasteTemplates(state);
    struct Side {
        // Index in creation order, as fieldLayout returns it: 0 is the first, 12 the middle and 24
        // the last of the 25.
        int object;
        int axis;
        float low, high;
    };
    const float third = 1.0f / 3.0f;
    const Side sides[] = {
        {0, 0, -50.0f, 50.0f},    {0, 1, -100.0f * third, 100.0f * third},    {0, 2, 100.0f, 200.0f},
        {12, 0, -350.0f, 350.0f}, {12, 1, -700.0f * third, 700.0f * third},   {12, 2, 100.0f, 800.0f},
        {24, 0, -650.0f, 650.0f}, {24, 1, -1300.0f * third, 1300.0f * third}, {24, 2, 100.0f, 1400.0f}};
    // Starts beyond any possible position, so the first field replaces both values.
    std::vector<float> lowest(std::size(sides), 1e9f), highest(std::size(sides), -1e9f);
    // Seeded, so the same hundred fields every run.
    for (std::uint32_t seed = 1; seed <= 100; ++seed) {
        state.fieldSeed = seed;
        spawnWaste(state);
        const auto layout = fieldLayout(state);
        for (std::size_t s = 0; s < std::size(sides); ++s) {
            const float at = layout[static_cast<size_t>(sides[s].object)].second[sides[s].axis];
            lowest[s] = std::min(lowest[s], at);
            highest[s] = std::max(highest[s], at);
        }
        releaseWaste(state);
    }
    for (std::size_t s = 0; s < std::size(sides); ++s) {
        const Side& side = sides[s];
        // A tenth of the side's length: for z from 100 to 200 the reach is 10, so some field must
        // come below 110 and some field above 190.
        const float reach = 0.1f * (side.high - side.low);
        EXPECT_GE(lowest[s], side.low - 0.01f) << "object " << side.object << " axis " << side.axis;
        EXPECT_LE(highest[s], side.high + 0.01f) << "object " << side.object << " axis " << side.axis;
        EXPECT_LT(lowest[s], side.low + reach) << "object " << side.object << " axis " << side.axis;
        EXPECT_GT(highest[s], side.high - reach) << "object " << side.object << " axis " << side.axis;
    }
}

TEST_F(WorldPopulationTest, TemplatesWithoutAShapeAreLeftOut) {
    enterShapeTree(false);
    state.physics = std::make_unique<PhysicsWorld>();
    // The report about a shape that could not be loaded goes to standard output, so it has to be
    // captured around the call that loads them.
    testing::internal::CaptureStdout();
    createWasteTemplates(state);
    const std::string console = testing::internal::GetCapturedStdout();
    // The box and sphere kinds need no file.
    EXPECT_EQ(state.wasteTemplates.size(), 5u);
    EXPECT_NE(console.find("CrystalObjShape.bcs"), std::string::npos) << console;
    for (const std::unique_ptr<vessa::scene::Mesh>& wasteTemplate : state.wasteTemplates) {
        ASSERT_NE(wasteTemplate->rigidBody, nullptr);
        EXPECT_NE(wasteTemplate->rigidBody->getCollisionShape(), nullptr);
    }
    // Five templates are enough for a full field, because several objects can share one.
    spawnWaste(state);
    EXPECT_EQ(state.spawnedWaste.size(), 25u);
}

TEST_F(WorldPopulationTest, ShipAndStationAsTheGameStarts) {
    enterShapeTree();
    buildWorld();
    btRigidBody* shipBody = state.ship->rigidBody;
    ASSERT_NE(shipBody, nullptr);
    EXPECT_EQ(shipBody->getUserPointer(), state.ship.get());
    EXPECT_TRUE(shipBody->isKinematicObject());
    EXPECT_TRUE(shipBody->getCollisionFlags() & btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    // Keeps Bullet from putting the body to sleep when it does not move for a while.
    EXPECT_EQ(shipBody->getActivationState(), DISABLE_DEACTIVATION);
    EXPECT_FLOAT_EQ(shipBody->getLinearDamping(), 0.3f);
    EXPECT_FLOAT_EQ(shipBody->getAngularDamping(), 0.3f);
    EXPECT_EQ(shipBody->getWorldTransform().getOrigin(), btVector3(-5, 0, -45));
    // Bullet gives a body this handle when it joins a world, so a non-null one shows that the ship
    // takes part in collisions from the start.
    EXPECT_NE(shipBody->getBroadphaseHandle(), nullptr);
    EXPECT_EQ(glm::vec3(state.ship->modelMatrix[3]), glm::vec3(4.0f, 4.2f, -49.0f));
    EXPECT_EQ(state.ship->windowWidth, 800);
    EXPECT_EQ(state.ship->windowHeight, 600);

    btRigidBody* stationBody = state.station->rigidBody;
    ASSERT_NE(stationBody, nullptr);
    EXPECT_EQ(stationBody->getBroadphaseHandle(), nullptr) << "the station starts outside the world";
    EXPECT_FLOAT_EQ(stationBody->getCollisionShape()->getMargin(), -3.0f);
    EXPECT_EQ(stationBody->getActivationState(), WANTS_DEACTIVATION);
    EXPECT_TRUE(stationBody->getCollisionFlags() & btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    // The distance between the ship's model at (4, 4.2, -49) and the station at (-10, -4, -50):
    // the square root of 14² + 8.2² + 1² = 264.24.
    EXPECT_FLOAT_EQ(static_cast<float>(state.startDistance), 16.25546f);

    struct Attachment {
        vessa::scene::Linked_Mesh* mesh;
        vessa::scene::Scene_Object* parent;
        glm::vec3 offset;
        glm::vec3 spin;
    };
    for (const Attachment& a :
         {Attachment{state.shipSpotlightMesh.get(), state.ship.get(), {0, 0, 0}, {0, 0, 0}},
          Attachment{state.arrow.get(), state.ship.get(), {0, 2, 0}, {0, 0, 0}},
          Attachment{state.shipWindow.get(), state.ship.get(), {0, 0, 0}, {0, 0, 0}},
          Attachment{state.stationPropeller.get(), state.station.get(), {0, -4.5f, 6.5f}, {0, 190, 0}},
          Attachment{state.stationDish.get(), state.station.get(), {-4, 2.2f, 2.5f}, {0, -25, 0}}}) {
        ASSERT_NE(a.mesh, nullptr);
        // The parent is compared by address: the part must hang on the very object in the state,
        // not on a copy.
        EXPECT_EQ(a.mesh->parent, a.parent);
        EXPECT_EQ(a.mesh->offset, a.offset);
        EXPECT_EQ(a.mesh->spinRates, a.spin);
    }
}

// Without the ship's or the station's body nothing in the game can work: the program ends.
TEST_F(WorldPopulationTest, MissingShipOrStationShapeEndsTheProgram) {
    // In this style the child process runs the test again from its beginning, so the lines before
    // each EXPECT_EXIT are carried out there too.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The shapes are looked up relative to the working directory. The next line makes sure that no
    // data folder is found from here, since otherwise the loading might succeed and the program
    // would not end.
    ASSERT_EQ(chdir("/"), 0);
    ASSERT_FALSE(std::filesystem::exists("data"));
    state.physics = std::make_unique<PhysicsWorld>();
    // EXPECT_EXIT matches its text against standard error only, so the block first sends standard
    // output there. The exit happens in a child process, and the test itself goes on.
    EXPECT_EXIT(
        {
            vessa::platform::setErrorBoxShower(nullptr); // nobody is there to close a box
            dup2(STDERR_FILENO, STDOUT_FILENO);
            createShip(state);
        },
        testing::ExitedWithCode(1), "could not load the Ship-Shape!");
    // createShip ended only the child, so no ship exists here: the station's failure has to be
    // reported without one.
    EXPECT_EXIT(
        {
            vessa::platform::setErrorBoxShower(nullptr); // nobody is there to close a box
            dup2(STDERR_FILENO, STDOUT_FILENO);
            createStation(state);
        },
        testing::ExitedWithCode(1), "could not load the stationshape!");
}

} // namespace
} // namespace quendra::test
