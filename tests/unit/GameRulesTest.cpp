// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/GameplayFixture.h"

#include "app/ContactsReportedTo.h"
#include "app/GameRules.h"
#include "app/GameState.h"
#include "app/WorldPopulation.h"
#include "physics/PhysicsWorld.h"
#include "platform/ErrorBox.h"
#include "scene/Camera.h"
#include "scene/Linked_Mesh.h"
#include "scene/Movable_Mesh.h"
#include "scene/Transform.h"

#include <btBulletDynamicsCommon.h>
#include <glm/gtc/matrix_transform.hpp>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

using namespace vessa::app;
using namespace vessa::scene;

namespace quendra::test {
namespace {

// Checks the rules a tick applies to the game: contacts, life, the distance figure, the arrow
// home, the station's body and the refilling of the waste field, and also the restart. A test sets
// up the shared state, calls updateGame or restartGame, then reads the state and the recorded
// sounds back. Contacts arrive through Bullet's global callback, which is set only while a
// ContactsReportedTo object lives, so tests that need contacts create one around a hand-made
// contact or a real step. A second fixture builds its own small world to check the order in which
// collected pieces leave it.
class GameRulesTest : public GameplayTest {
protected:
    void setUpWorld() override {
        GameplayTest::setUpWorld();
        enterShapeTree();
        buildWorld();
        input.cursorX = 400;
        input.cursorY = 300;
    }
    // Puts the ship (model and body pose) at a point, unturned.
    void placeShip(const glm::vec3& at) {
        // Three poses have to agree: the model matrix, the motion state, from which Bullet fetches
        // a kinematic body's pose at each step, and the body's own transform, which contact tests
        // use. Setting only some of them would leave the ship in two places.
        state.ship->modelMatrix = glm::translate(glm::mat4(1.0f), at);
        btTransform pose;
        vessa::scene::toBullet(state.ship->modelMatrix, pose);
        state.ship->rigidBody->getMotionState()->setWorldTransform(pose);
        state.ship->rigidBody->setWorldTransform(pose);
    }
    bool contact(btCollisionObject* a, btCollisionObject* b) {
        btManifoldPoint point;
        btCollisionObjectWrapper first(nullptr, a->getCollisionShape(), a, a->getWorldTransform(), -1, -1);
        btCollisionObjectWrapper second(nullptr, b->getCollisionShape(), b, b->getWorldTransform(), -1, -1);
        // As Bullet reports a contact during a step.
        const ContactsReportedTo reporting(state);
        // The callback is a null pointer once the reporting object is gone, so the call must stay
        // inside that object's lifetime.
        return gContactAddedCallback(point, &first, 0, 0, &second, 0, 0);
    }
    // The field must not be empty. The entry keeps ownership, so the pointer is valid only until
    // that piece is collected or erased.
    vessa::scene::Mesh* someWaste() const { return state.spawnedWaste.begin()->first.get(); }
};

TEST_F(GameRulesTest, ContactsWithTheShip) {
    btRigidBody* ship = state.ship->rigidBody;
    btRigidBody* station = state.station->rigidBody;
    struct Case {
        float lifeBefore;
        bool stationFirst;
        float lifeAfter;
    };
    // The cases try both orders of the pair, as Bullet may report either body first. The station
    // lifts 57.3 to 100, but a life above 100 is not cut down to it: 130.7 only loses its fraction
    // and becomes 130.
    for (const Case& c : {Case{57.3f, false, 100.0f}, Case{130.7f, true, 130.0f}, Case{100.0f, false, 100.0f}}) {
        state.ship->life = c.lifeBefore;
        state.shipAtStation = false;
        EXPECT_FALSE(c.stationFirst ? contact(station, ship) : contact(ship, station));
        EXPECT_EQ(state.ship->life, c.lifeAfter) << c.lifeBefore;
        EXPECT_TRUE(state.shipAtStation);
    }

    vessa::scene::Mesh* waste = someWaste();
    state.ship->life = 42.5f;
    // The loop above left shipAtStation true, so this contact also shows that touching waste
    // clears it.
    EXPECT_FALSE(contact(waste->rigidBody, ship));
    EXPECT_TRUE(waste->touched);
    EXPECT_FALSE(state.shipAtStation);
    EXPECT_EQ(state.ship->life, 42.5f) << "collecting pays out in the waste pass, not here";

    // Pairs without the ship change nothing.
    vessa::scene::Mesh* other = std::next(state.spawnedWaste.begin())->first.get();
    // Set again so that a wrong clearing by the next contact would show.
    state.shipAtStation = true;
    EXPECT_FALSE(contact(other->rigidBody, station));
    EXPECT_FALSE(other->touched);
    EXPECT_TRUE(state.shipAtStation);
    EXPECT_EQ(gContactAddedCallback, nullptr) << "Bullet reports to the game only while a step runs";
}

TEST_F(GameRulesTest, ShipFlyingIntoWasteTouchesItInThePhysicsStep) {
    // The test steps the physics itself, so the reporting has to stay in place for the whole
    // flight.
    const ContactsReportedTo reporting(state);
    placeShip(glm::vec3(0.0f, 0.0f, 300.0f));
    vessa::scene::Mesh* waste = someWaste();
    btTransform ahead;
    ahead.setIdentity();
    ahead.setOrigin(btVector3(0.0f, 0.0f, 304.0f));
    waste->rigidBody->setWorldTransform(ahead);
    waste->rigidBody->getMotionState()->setWorldTransform(ahead);
    input.hold(GLFW_KEY_W);
    bool touched = false;
    // The loop has to stop at the first touch: updateGame then deletes the piece, and another
    // round would read through a dangling pointer.
    for (int frame = 0; frame < 30 && !touched; ++frame) {
        // With a fixed step as long as the time passed and at most one substep, each call advances
        // the world by exactly one step.
        state.physics->dynamics().stepSimulation(1.0f / 60.0f, 1, 1.0f / 60.0f);
        // Read before the tick's end collects (and deletes) the waste the step marked.
        touched = waste->touched;
        updateGame(state, 1.0 / 60.0);
    }
    EXPECT_TRUE(touched);
    EXPECT_FALSE(state.shipAtStation);
}

TEST_F(GameRulesTest, LifeAtOrBelowZeroEndsTheGameWithOneCrash) {
    struct Case {
        float life;
        float speed; // kept up every frame: a moving ship spends 0.1 a frame, a resting one nothing
        bool over;
    };
    // The last case reaches zero by spending: 0.25 falls to 0.15, 0.05 and then -0.05, so the game
    // ends in the third and last frame.
    for (const Case& c :
         {Case{0.01f, 0.0f, false}, Case{0.0f, 0.0f, true}, Case{-3.0f, 2.0f, true}, Case{0.25f, 2.0f, true}}) {
        // The cases share one state, so the game-over screen of the case before has to be left and
        // its sounds forgotten.
        state.screens.change(ScreenEvent::Restarted);
        sound.calls.clear();
        state.ship->life = c.life;
        state.ship->pitchRate = 0.9f;
        for (int frame = 0; frame < 3; ++frame) {
            // The speed is renewed only until the game is over; after that, the zero checked below
            // must come from the game itself.
            if (state.screens.shown() != Screen::GameOver) {
                state.ship->speed = c.speed;
            }
            updateGame(state, 1.0 / 60.0);
        }
        if (c.speed == 0.0f) {
            EXPECT_EQ(state.ship->life, c.life) << "a resting ship keeps its life, so the rule saw exactly it";
        }
        EXPECT_EQ(state.screens.shown() == Screen::GameOver, c.over) << c.life;
        // Three frames are run, so a crash sound repeated on each frame after the end would make
        // the list longer than one.
        const std::vector<std::string> crash{"once:data\\finalcrash02.wav"};
        EXPECT_EQ(sound.calls, c.over ? crash : std::vector<std::string>{}) << c.life;
        if (c.over) {
            EXPECT_EQ(state.ship->speed, 0.0f);
            EXPECT_EQ(state.ship->pitchRate, 0.0f);
        }
    }
}

TEST_F(GameRulesTest, TheGameOverScreenHoldsTheShipStillEvenWithLifeGivenBack) {
    state.ship->life = 0.0f;
    updateGame(state, 1.0 / 60.0);
    ASSERT_EQ(state.screens.shown(), Screen::GameOver);
    state.ship->life = 100.0f; // as a touch of the station would
    input.hold(GLFW_KEY_W);
    // Both values start away from zero and the forward key is held, so the zeros below can only
    // come from the update.
    state.ship->speed = 2.0f;
    state.ship->pitchRate = 0.9f;
    updateGame(state, 1.0 / 60.0);
    EXPECT_EQ(state.ship->speed, 0.0f);
    EXPECT_EQ(state.ship->pitchRate, 0.0f);
}

TEST_F(GameRulesTest, DistanceFigureIsMeasuredBeforeTheShipMovesAndFrozenInFreeFlight) {
    // At 40 units the figure is 40 - 16.25546 with the fraction dropped, 23. Measured after the
    // move of 2.5 units it would be 21 or 26, depending on the direction.
    placeShip(state.stationPosition + glm::vec3(0.0f, 0.0f, 40.0f));
    state.ship->speed = 30.0f; // moves 2.5 units this frame; the figure uses the old place
    input.hold(GLFW_KEY_W);
    updateGame(state, 1.0 / 60.0);
    EXPECT_EQ(state.distanceFromBasis, 23);
    EXPECT_EQ(state.viewMatrix, state.chaseCamera->modelMatrix);

    state.shipControl = false;
    const glm::mat4 shipPose = state.ship->modelMatrix;
    placeShip(state.stationPosition + glm::vec3(0.0f, 0.0f, 100.0f));
    // Only the model matrix goes back; the body stays 100 units from the station. A figure
    // measured from the body now would be 83, so 23 shows that it was not measured again.
    state.ship->modelMatrix = shipPose;
    updateGame(state, 1.0 / 60.0);
    EXPECT_EQ(state.distanceFromBasis, 23);
    EXPECT_EQ(state.ship->modelMatrix, shipPose) << "the ship holds still in free flight";
}

TEST_F(GameRulesTest, ArrowPointsHomeAndKeepsItsWayWhenThereIsNone) {
    const glm::vec3 station = state.stationPosition;
    placeShip(station + glm::vec3(30.0f, 0.0f, 0.0f));
    updateGame(state, 1.0 / 60.0);
    const glm::mat4 aimed = state.arrow->modelMatrix;
    for (int i = 0; i < 3; ++i) {
        // The ship is 30 units along +x from the station, so the way home is -x. Column 2 of the
        // matrix holds the arrow's local z axis and column 3 its position.
        EXPECT_NEAR(aimed[2][i], glm::vec3(-1, 0, 0)[i], 1e-5f) << "local +z towards the station";
        EXPECT_NEAR(aimed[3][i], (station + glm::vec3(30, 2, 0))[i], 1e-4f) << "two above the ship";
    }

    // Straight below, straight above and exactly at the station there is no sideways direction
    // home. Normalizing a zero vector would fill the matrix with NaN, so the first three columns
    // must stay exactly as they were last aimed.
    for (const glm::vec3& degenerate : {glm::vec3(0, -20, 0), glm::vec3(0, 20, 0), glm::vec3(0.0f)}) {
        placeShip(station + degenerate);
        updateGame(state, 1.0 / 60.0);
        const glm::mat4& arrow = state.arrow->modelMatrix;
        for (int c = 0; c < 3; ++c) {
            EXPECT_EQ(arrow[c], aimed[c]) << "column " << c << " with the station at " << degenerate.y;
        }
        EXPECT_NEAR(arrow[3].y, station.y + degenerate.y + 2.0f, 1e-4f) << "still follows the ship";
        EXPECT_FALSE(std::isnan(arrow[0].x));
    }
}

TEST_F(GameRulesTest, StationBodyLeavesTheWorldAtTheStationAndReturnsWithoutResponse) {
    btRigidBody* station = state.station->rigidBody;
    updateGame(state, 1.0 / 60.0);
    // Bullet gives a body a broadphase handle when it is added to a world and clears it on
    // removal, so a null handle means the body is out.
    EXPECT_EQ(station->getBroadphaseHandle(), nullptr) << "the game starts at the station";

    state.shipAtStation = false;
    updateGame(state, 1.0 / 60.0);
    EXPECT_NE(station->getBroadphaseHandle(), nullptr);
    // With this flag Bullet still detects contacts with the station but does not push the bodies
    // apart.
    EXPECT_TRUE(station->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE);

    state.shipAtStation = true;
    updateGame(state, 1.0 / 60.0);
    EXPECT_EQ(station->getBroadphaseHandle(), nullptr);
}

TEST_F(GameRulesTest, ShipBouncesOffTheStationInsideTheHomeZone) {
    placeShip(state.stationPosition + glm::vec3(0.0f, 0.0f, 5.0f));
    state.ship->speed = 3.0f;
    state.ship->movingForward = true;
    updateGame(state, 1.0 / 60.0); // decays to 2.7, then the contact test forces it backwards
    EXPECT_EQ(state.distanceFromBasis, 0);
    EXPECT_NEAR(state.ship->speed, -2.7f, 1e-5f);
}

// 25 new pieces come only once the last one is gone.
TEST_F(GameRulesTest, FieldIsRefilledWhenEmptyAndNotBefore) {
    struct Case {
        size_t left, after;
    };
    // A field with one or two pieces left is not topped up; only the empty one goes to 25.
    for (const Case& c : {Case{1, 1}, Case{0, 25}, Case{2, 2}}) {
        releaseWaste(state);
        spawnWaste(state);
        while (state.spawnedWaste.size() > c.left) {
            vessa::scene::Mesh* waste = someWaste();
            // The body is released first because that call needs the mesh, which the erase on the
            // next line destroys.
            state.physics->releaseBody(waste);
            state.spawnedWaste.erase(state.spawnedWaste.find(waste));
        }
        updateGame(state, 1.0 / 60.0);
        EXPECT_EQ(state.spawnedWaste.size(), c.after) << c.left << " left";
    }
}

TEST_F(GameRulesTest, RestartResetsTheGameAndKeepsSwitchesCameraAndDistance) {
    state.ship->life = 0.0f;
    updateGame(state, 1.0 / 60.0);
    ASSERT_EQ(state.screens.shown(), Screen::GameOver);
    state.collectedCount = 7;
    state.bloomOn = false;
    state.wireframe = true;
    state.useFrameTime = false;
    state.currentCamera = state.cockpitCamera.get();
    state.distanceFromBasis = 12;
    state.shipAtStation = true;
    placeShip(glm::vec3(50.0f, 60.0f, 70.0f));
    state.ship->speed = 2.0f;
    state.ship->movingForward = false;
    // Cleared so that the comparison below sees only the sounds of the restart.
    sound.calls.clear();

    restartGame(state);

    EXPECT_NE(state.screens.shown(), Screen::GameOver);
    EXPECT_EQ(state.collectedCount, 0);
    EXPECT_EQ(state.ship->life, 100.0f);
    EXPECT_EQ(state.ship->speed, 0.0f);
    EXPECT_EQ(state.ship->yawRate, 1.0f);
    EXPECT_EQ(state.ship->modelMatrix, glm::translate(glm::mat4(1.0f), glm::vec3(4.0f, 4.2f, -49.0f)));
    EXPECT_FALSE(state.shipAtStation);
    EXPECT_EQ(sound.calls, std::vector<std::string>{"loop:data\\soundSpace.wav"});

    EXPECT_FALSE(state.bloomOn);
    EXPECT_TRUE(state.wireframe);
    EXPECT_FALSE(state.useFrameTime);
    EXPECT_EQ(state.currentCamera, state.cockpitCamera.get());
    EXPECT_EQ(state.distanceFromBasis, 12);

    // A new world holding exactly the new field, the ship and the station (in at once, full response).
    EXPECT_EQ(state.spawnedWaste.size(), 25u);
    // The 27 objects are 25 pieces of waste, the ship and the station; a body left over from the
    // old world would raise the count.
    EXPECT_EQ(state.physics->dynamics().getNumCollisionObjects(), 27);
    btRigidBody* ship = state.ship->rigidBody;
    btRigidBody* station = state.station->rigidBody;
    EXPECT_TRUE(ship->isKinematicObject());
    // The body starts at a place of its own, not at the (4, 4.2, -49) of the model matrix checked
    // above.
    EXPECT_EQ(ship->getWorldTransform().getOrigin(), btVector3(-5, 0, -45));
    EXPECT_NE(station->getBroadphaseHandle(), nullptr);
    EXPECT_EQ(station->getActivationState(), DISABLE_DEACTIVATION);
    EXPECT_FALSE(station->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE);
    EXPECT_TRUE(station->getCollisionFlags() & btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    for (const auto& [waste, wasteTemplate] : state.spawnedWaste) {
        EXPECT_NE(waste->rigidBody->getBroadphaseHandle(), nullptr);
        // Each piece uses the very shape object of its template's body, so the templates have to
        // outlive the pieces.
        EXPECT_EQ(waste->rigidBody->getCollisionShape(), wasteTemplate->rigidBody->getCollisionShape());
    }
    EXPECT_EQ(state.wasteTemplates.size(), 10u) << "templates survive the restart";
}

TEST_F(GameRulesTest, RestartWithoutTheShipShapeEndsTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The threadsafe style runs the test again from its start in a new process, so the child has
    // its own world and its own tree to remove. With the tree gone the restart finds no ship
    // shape. Death tests match standard error only, so standard output is sent there before the
    // restart.
    EXPECT_EXIT(
        {
            // The child leaves no temporary tree behind: it never reaches the tear-down. (Windows
            // keeps the folder it stands in, empty.)
            std::error_code ignored;
            std::filesystem::remove_all(tree->path, ignored);
            vessa::platform::setErrorBoxShower(nullptr); // nobody is there to close a box
            dup2(STDERR_FILENO, STDOUT_FILENO);
            restartGame(state);
        },
        testing::ExitedWithCode(1), "could not load the Ship-Shape!");
}

// Five pieces of waste, the first made for the piece at the lowest address or for the one at the
// highest: the spawn order and the order in memory agree or are opposite.
class WasteCollectionOrderTest : public GameplayTest {
protected:
    // The spawn numbers of the pieces left in the world, in the world's own order, after pieces 1
    // and 2 were collected in one tick.
    std::vector<int> worldAfterCollecting(bool spawnedByAddress) {
        state.spawnedWaste.clear();
        state.physics = std::make_unique<vessa::physics::PhysicsWorld>();
        std::vector<std::unique_ptr<vessa::scene::Mesh>> pieces;
        std::vector<vessa::scene::Mesh*> spawnOrder;
        for (int i = 0; i < 5; ++i) {
            // All five pieces are made before any is numbered, because their addresses must be
            // known to choose the spawn order.
            pieces.push_back(std::make_unique<vessa::scene::Mesh>(glm::mat4(1.0f), nullptr, *state.meshStores));
            spawnOrder.push_back(pieces.back().get());
        }
        // std::less gives a total order even for pointers to unrelated objects, which the built-in
        // comparison does not guarantee.
        std::sort(spawnOrder.begin(), spawnOrder.end(), std::less<vessa::scene::Mesh*>());
        if (!spawnedByAddress) {
            std::reverse(spawnOrder.begin(), spawnOrder.end());
        }
        for (std::size_t i = 0; i < spawnOrder.size(); ++i) {
            vessa::scene::Mesh* piece = spawnOrder[i];
            // Each lies at ten times its spawn number along x, which tells it in the world.
            piece->rigidBody = state.physics->createSphereBody(piece, 1.0f, 10.0f * i, 0.0f, -100.0f, 1.0f);
            state.physics->dynamics().addRigidBody(piece->rigidBody);
        }
        // Ownership moves into the field, while the raw pointers in spawnOrder stay valid because
        // the meshes themselves do not move. Pieces 1 and 2 must not be used through them after
        // the collection below.
        for (std::unique_ptr<vessa::scene::Mesh>& piece : pieces) {
            state.spawnedWaste.emplace(std::move(piece), nullptr);
        }
        spawnOrder[1]->touched = true;
        spawnOrder[2]->touched = true;
        collectTouchedWaste(state);
        EXPECT_EQ(state.collectedCount, 2);
        // The method runs twice in one test, and the second run must count its two pieces from
        // zero again.
        state.collectedCount = 0;
        std::vector<int> left;
        const btCollisionObjectArray& objects = state.physics->dynamics().getCollisionObjectArray();
        for (int i = 0; i < objects.size(); ++i) {
            // The position gives the spawn number back: a body at x = 30 is piece 3.
            left.push_back(static_cast<int>(objects[i]->getWorldTransform().getOrigin().x() / 10.0f));
        }
        return left;
    }
};

// Taking bodies out of the world reorders the world's list of the rest, and the physics resolves
// its contacts in that order: pieces collected together must leave it in an order that is the
// same on every machine, whatever addresses the pieces were given.
TEST_F(WasteCollectionOrderTest, PiecesCollectedInOneTickLeaveTheWorldTheSameWhereverThePiecesLie) {
    state.distanceFromBasis = 30;
    // Bullet fills the gap of a removed body with the last one in its list. From 0 1 2 3 4, taking
    // out 1 and then 2 leaves 0 4 3, but 2 and then 1 leaves 0 3 4. Collecting in address order
    // would therefore give different lists in the two runs.
    const std::vector<int> left = worldAfterCollecting(true);
    EXPECT_EQ(left.size(), 3u);
    EXPECT_EQ(worldAfterCollecting(false), left);
}

} // namespace
} // namespace quendra::test
