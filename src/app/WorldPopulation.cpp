// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/WorldPopulation.h"

#include "app/GameState.h"
#include "physics/PhysicsWorld.h"
#include "platform/ConsolePause.h"
#include "scene/Linked_Mesh.h"
#include "scene/Mesh.h"
#include "scene/Movable_Mesh.h"

#include <btBulletDynamicsCommon.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <random>
#include <vector>

using vessa::physics::loadShapeFile;
using vessa::physics::PhysicsWorld;
using vessa::scene::Linked_Mesh;
using vessa::scene::Mesh;
using vessa::scene::Movable_Mesh;

namespace vessa::app {

namespace {

// One waste template: its model and the body that carries its collision shape.
struct TemplateSpec {
    // The body kind decides which fields of a row are read: Box takes all three of size, Sphere
    // only size.x, and ShapeFile only shapeFile, so the others can stay empty.
    enum class Body { Box, Sphere, ShapeFile };
    const char* model;
    Body body;
    glm::vec3 size;        // box half extents, or the sphere radius in x
    const char* shapeFile; // for Body::ShapeFile
};

// One kind of waste a line.
// clang-format off
const TemplateSpec kTemplates[] = {
    {"data\\models\\cube_uv_norm.obj", TemplateSpec::Body::Box, {1.0f, 1.0f, 1.0f}, nullptr},
    {"data\\models\\randomObjs\\obj1.obj", TemplateSpec::Body::Box, {4.0f, 3.0f, 0.05f}, nullptr},
    {"data\\models\\randomObjs\\obj2.obj", TemplateSpec::Body::Box, {4.0f, 3.0f, 0.05f}, nullptr},
    {"data\\models\\randomObjs\\obj3.obj", TemplateSpec::Body::Box, {4.0f, 3.0f, 0.05f}, nullptr},
    {"data\\models\\randomObjs\\longObj_last.obj", TemplateSpec::Body::ShapeFile, {},
     "data\\models\\randomObjs\\longObjShape.bcs"},
    {"data\\models\\randomObjs\\unknownObj_low_blender.obj", TemplateSpec::Body::Sphere, {4.2f, 0.0f, 0.0f},
     nullptr},
    {"data\\models\\Raumschiff\\Raumschiff_joined_low_blender.obj", TemplateSpec::Body::ShapeFile, {},
     "data\\models\\Raumschiff\\RaumschiffShape.bcs"},
    {"data\\models\\Propeller\\Propeller_1_maya.obj", TemplateSpec::Body::ShapeFile, {},
     "data\\models\\Propeller\\ProbellerShape.bcs"},
    {"data\\models\\randomObjs\\brokenDash.obj", TemplateSpec::Body::ShapeFile, {},
     "data\\models\\randomObjs\\brokenDashShape.bcs"},
    {"data\\models\\randomObjs\\CrystalObj.obj", TemplateSpec::Body::ShapeFile, {},
     "data\\models\\randomObjs\\CrystalObjShape.bcs"},
};
// clang-format on

// Each call of spawnWaste adds this many objects.
constexpr int kWastePerField = 25;
// The spawn range of object i is kFirstRange + kRangeStep * i: the field grows outwards.
constexpr int kFirstRange = 100;
constexpr int kRangeStep = 50;
// No waste is closer to the start than this along z.
constexpr float kNearestWasteZ = 100.0f;
// Mass of the spawned objects only; the templates' own bodies are made with 0.
constexpr float kWasteMass = 2.0f;

// Where the ship's body is made, at the start and at a restart. The mesh's matrix starts from
// Movable_Mesh::startPose() instead, so the two are set separately.
const glm::vec3 kShipBodyStart{-5.0f, 0.0f, -45.0f};
constexpr float kShipMass = 10.0f;
constexpr float kShipDamping = 0.3f;
constexpr float kStationMass = 1.0f;
// A negative margin lets the ship come closer to the station's hull before they touch.
constexpr float kStationMargin = -3.0f;
// Degrees per second about the attachments' own Y axes.
constexpr float kPropellerSpin = 190.0f;
// The sign turns the dish the other way round than the propeller: a full turn takes it 360 / 25 =
// 14.4 seconds, the propeller just under 2.
constexpr float kDishSpin = -25.0f;

const char* const kShipShapePath = "data\\models\\SpaceShip\\spaceship_shape.bcs";
const char* const kShipModel = "data\\models\\SpaceShip\\spaceship_uv_last_maya.obj";
const char* const kSpotlightModel = "data\\models\\spotlight.obj";
const char* const kArrowModel = "data\\models\\arrow2.obj";
const char* const kShipWindowModel = "data\\models\\SpaceShip\\window.obj";
const char* const kStationModel = "data\\models\\port\\port_last_joined.obj";
const char* const kPropellerModel = "data\\models\\Propeller\\prop.obj";
const char* const kDishModel = "data\\models\\Dish_OBJ\\ComDish_Final.obj";
const char* const kStationShapePath = "data\\models\\port\\portshape.bcs";

// The caller owns the result; the parent goes in as a plain pointer, so it must exist already, and
// releasePopulation drops the attachments before their parents.
std::unique_ptr<Linked_Mesh> makeAttachment(const GameState& state, vessa::scene::Scene_Object* parent,
                                            const glm::vec3& offset, const char* model) {
    auto mesh = std::make_unique<Linked_Mesh>(glm::mat4(1.0f), parent, offset.x, offset.y, offset.z,
                                              state.meshShader.get(), *state.meshStores, state.input);
    mesh->loadModel(model);
    return mesh;
}

} // namespace

// Lists the waste templates first, then the ship's models, then the station's. A template whose
// shape file fails to load is still listed, though its model is then not loaded.
std::vector<std::string> populationModels() {
    std::vector<std::string> models;
    for (const TemplateSpec& spec : kTemplates) {
        models.push_back(spec.model);
    }
    // Kept by hand in the order of the loadModel calls in createShip and createStation: a model
    // added there needs its entry here too.
    for (const char* model :
         {kShipModel, kSpotlightModel, kArrowModel, kShipWindowModel, kStationModel, kPropellerModel, kDishModel}) {
        models.push_back(model);
    }
    return models;
}

// Callers use the shape right after their null check without a way back, so they rely on this call
// not returning.
void endForMissingBody(const char* message) {
    vessa::platform::missingDataExit(message);
}

// Needs the physics world, the mesh shader and the mesh stores in place. The template bodies are
// not added to the world here; they carry the shapes that spawnWaste borrows.
void createWasteTemplates(GameState& state) {
    for (const TemplateSpec& spec : kTemplates) {
        PhysicsWorld& physics = *state.physics;
        btCollisionShape* shape = nullptr;
        if (spec.body == TemplateSpec::Body::ShapeFile) {
            // The shape is tried before the mesh is made, so a kind that is left out loads no
            // model. keepShape hands the shape to the physics world, which deletes it at the end.
            shape = physics.keepShape(loadShapeFile(spec.shapeFile));
            if (!shape) {
                // Waste spawned around a missing shape could never be touched: leave this kind out.
                std::cout << "could not load " << spec.shapeFile << ", leaving " << spec.model << " out of the waste"
                          << std::endl;
                continue;
            }
        }
        auto mesh = std::make_unique<Mesh>(glm::mat4(1.0f), state.meshShader.get(), *state.meshStores);
        mesh->loadModel(spec.model);
        switch (spec.body) {
        case TemplateSpec::Body::Box:
            mesh->rigidBody =
                physics.createBoxBody(mesh.get(), spec.size.x, spec.size.y, spec.size.z, 0.0f, 0.0f, 0.0f, 0.0f);
            break;
        case TemplateSpec::Body::Sphere:
            mesh->rigidBody = physics.createSphereBody(mesh.get(), spec.size.x, 0.0f, 0.0f, 0.0f, 0.0f);
            break;
        case TemplateSpec::Body::ShapeFile:
            mesh->rigidBody = physics.createBodyFromShape(mesh.get(), shape, 0.0f, 0.0f, 0.0f, 0.0f);
            break;
        }
        // Moving the pointer leaves the mesh at its address, so the one given to its body above
        // stays valid. After a skipped row, an index here no longer matches the row in kTemplates.
        state.wasteTemplates.push_back(std::move(mesh));
    }
    if (state.wasteTemplates.empty()) {
        vessa::platform::missingDataExit("no waste could be loaded, the game cannot start");
    }
}

// Adds a field to whatever is already in spawnedWaste; for a fresh one, releaseWaste has to run
// first. With no templates it does nothing, as the distribution below needs at least one to pick
// from.
void spawnWaste(GameState& state) {
    if (state.wasteTemplates.empty()) {
        return;
    }
    // Fresh seeds on every call, so each field is new, unless a seed was set to fly one again.
    std::random_device seedSource;
    const std::uint32_t positionSeed = state.fieldSeed ? *state.fieldSeed : seedSource();
    // A set seed of 7 gives 7 for the positions and 8 for the kinds. With an engine each, the
    // picks of a kind take no numbers away from the positions.
    const std::uint32_t templateSeed = state.fieldSeed ? *state.fieldSeed + 1u : seedSource();
    std::mt19937 positionEngine(positionSeed);
    std::mt19937 templateEngine(templateSeed);
    std::uniform_int_distribution<int> pickTemplate(0, static_cast<int>(state.wasteTemplates.size()) - 1);

    for (int i = 0; i < kWastePerField; ++i) {
        // Object 0 gets a range of 100, object 24, the last, 100 + 50 * 24 = 1300.
        const int range = kFirstRange + kRangeStep * i;
        std::uniform_int_distribution<int> coordinate(-range, range);
        // The order of these three draws is part of what a seed means: swapping them would give
        // another field for the same seed.
        const int u = coordinate(positionEngine);
        const int v = coordinate(positionEngine);
        const int w = coordinate(positionEngine);
        // The field is flattened sideways and lies only towards positive z. With u = -150, v = 90
        // and w = -60 the object stands at x = -30, y = 30, z = 250.
        const float x = w * 0.5f;
        const float y = v / 3.0f;
        const float z = static_cast<float>(std::abs(u)) + kNearestWasteZ;

        Mesh* wasteTemplate = state.wasteTemplates[pickTemplate(templateEngine)].get();
        auto owned = std::make_unique<Mesh>(glm::translate(glm::mat4(1.0f), glm::vec3(x, y, z)), state.meshShader.get(),
                                            *state.meshStores);
        // Taken before the move below, which leaves owned empty; the body still needs the mesh's
        // address.
        Mesh* waste = owned.get();
        state.spawnedWaste.emplace(std::move(owned), wasteTemplate);
        // The template's shape is shared, not copied.
        btRigidBody* body = state.physics->createBodyFromShape(waste, wasteTemplate->rigidBody->getCollisionShape(), x,
                                                               y, z, kWasteMass);
        // Bullet calls its contact-added callback only for contacts where one of the two bodies
        // has this flag. It is or-ed in so that flags already set remain.
        body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
        waste->rigidBody = body;
        state.physics->dynamics().addRigidBody(body);
    }
}

// Needs state.ship, and replaces its rigidBody pointer without releasing a body it already had:
// that is left to the caller.
btRigidBody* makeShipBody(GameState& state) {
    btCollisionShape* shape = state.physics->keepShape(loadShapeFile(kShipShapePath));
    if (!shape) {
        endForMissingBody("could not load the Ship-Shape!");
    }
    Movable_Mesh* ship = state.ship.get();
    btRigidBody* body = state.physics->createBodyFromShape(ship, shape, kShipBodyStart.x, kShipBodyStart.y,
                                                           kShipBodyStart.z, kShipMass);
    // Kinematic means the game moves the body and collisions don't push it. The flag must be set
    // before addRigidBody, which picks the collision group by it: the ship then meets dynamic
    // bodies, not static ones.
    body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT |
                            btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    // Bullet stops reading a sleeping kinematic body's pose from its motion state, so the ship's
    // body must stay awake to follow the game.
    body->setActivationState(DISABLE_DEACTIVATION);
    body->setDamping(kShipDamping, kShipDamping);
    ship->rigidBody = body;
    state.physics->dynamics().addRigidBody(body);
    return body;
}

// The mesh comes first because makeShipBody and the attachments take it from the state or as their
// parent.
void createShip(GameState& state) {
    state.ship = std::make_unique<Movable_Mesh>(Movable_Mesh::startPose(), state.meshShader.get(), *state.meshStores,
                                                state.input);
    makeShipBody(state);
    Movable_Mesh* ship = state.ship.get();
    ship->loadModel(kShipModel);
    ship->windowHeight = state.windowHeight;
    ship->windowWidth = state.windowWidth;
    state.shipSpotlightMesh = makeAttachment(state, ship, glm::vec3(0.0f), kSpotlightModel);
    state.arrow = makeAttachment(state, ship, glm::vec3(0.0f, 2.0f, 0.0f), kArrowModel);
    state.shipWindow = makeAttachment(state, ship, glm::vec3(0.0f), kShipWindowModel);
}

btRigidBody* makeStationBody(GameState& state, StationBody kind) {
    btCollisionShape* shape = state.physics->keepShape(loadShapeFile(kStationShapePath));
    if (!shape) {
        endForMissingBody("could not load the stationshape!");
    }
    const glm::vec3 at = state.stationPosition;
    btRigidBody* body = state.physics->createBodyFromShape(state.station.get(), shape, at.x, at.y, at.z, kStationMass);
    body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    state.station->rigidBody = body;
    if (kind == StationBody::AtStart) {
        // The margin belongs to the shape, not to the body, so it acts on whatever uses this
        // shape.
        shape->setMargin(kStationMargin);
        body->setActivationState(WANTS_DEACTIVATION);
    } else {
        body->setActivationState(DISABLE_DEACTIVATION);
        state.physics->dynamics().addRigidBody(body);
    }
    return body;
}

void createStation(GameState& state) {
    const glm::vec3 at = state.stationPosition;
    state.station =
        std::make_unique<Mesh>(glm::translate(glm::mat4(1.0f), at), state.meshShader.get(), *state.meshStores);
    state.station->loadModel(kStationModel);
    // The body stays out of the world until the game rules put it in.
    makeStationBody(state, StationBody::AtStart);

    // The distance runs from the ship's matrix, not from its body. Without a ship startDistance
    // keeps its old value, so createShip goes first.
    if (state.ship) {
        state.startDistance = glm::length(glm::vec3(state.ship->modelMatrix[3]) - at);
    }
    state.stationPropeller = makeAttachment(state, state.station.get(), glm::vec3(0.0f, -4.5f, 6.5f), kPropellerModel);
    state.stationPropeller->spinRates = glm::vec3(0.0f, kPropellerSpin, 0.0f);
    state.stationDish = makeAttachment(state, state.station.get(), glm::vec3(-4.0f, 2.2f, 2.5f), kDishModel);
    state.stationDish->spinRates = glm::vec3(0.0f, kDishSpin, 0.0f);
}

// Bodies are looked up by their mesh's address, so they are released while the meshes still live.
// The templates stay, and spawnWaste can fill the field again.
void releaseWaste(GameState& state) {
    if (state.physics) {
        for (const auto& entry : state.spawnedWaste) {
            state.physics->releaseBody(entry.first.get());
        }
    }
    state.spawnedWaste.clear();
}

// The order matters: waste bodies go while the world exists, attachments before the ship and the
// station they hang on, and the world last. A repeated call finds null pointers and empty
// containers and changes nothing.
void releasePopulation(GameState& state) {
    releaseWaste(state);
    state.wasteTemplates.clear();
    for (std::unique_ptr<Linked_Mesh>* mesh :
         {&state.shipSpotlightMesh, &state.arrow, &state.shipWindow, &state.stationPropeller, &state.stationDish}) {
        mesh->reset();
    }
    state.ship.reset();
    state.station.reset();
    // The world takes every body left, the templates' too, and then every shape.
    state.physics.reset();
}

} // namespace vessa::app
