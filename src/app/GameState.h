// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one record of state shared by the game's subsystems. Exactly one instance,
// `gameState`, exists for the whole process. Pointers own their objects unless
// marked "not owning"; ownership ends in shutdownGame().

#include "app/ScreenMachine.h"
#include "platform/GamepadLayout.h"
#include "platform/Gl.h"
#include "platform/PadQuitHold.h"

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

class btDiscreteDynamicsWorld;
class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btBroadphaseInterface;
class btSequentialImpulseConstraintSolver;
class btRigidBody;

class Shader;
class Texture;
class TextRenderer;
class ShipStationCallBack;
// The process-wide contact-result callback object (defined with its class).
ShipStationCallBack* shipStationCallbackInstance();

namespace vessa {
class SkyBox;
namespace scene {
class Camera;
class Light;
class Mesh;
class Movable_Mesh;
class Linked_Mesh;
class Frustum;
} // namespace scene
namespace platform {
class Input;
class SoundPlayer;
} // namespace platform
} // namespace vessa

struct GameState {
    // Display switches, toggled by keys.
    bool bloomOn = true;
    bool lensFlareOn = true;
    bool transparencyOn = true;
    bool frustumCullingOn = true;
    bool skyBoxAnimationOn = true;
    bool spotLightsOn = true;
    bool wireframe = false;
    bool useFrameTime = true;

    // Game and screen state.
    bool running = true;
    ScreenMachine screens;
    bool shipControl = true;
    bool shipAtStation = true;
    std::array<bool, GLFW_KEY_LAST + 1> keyLatch{};
    // The gamepad's switches and screens are latched like keys, one latch per action.
    std::array<bool, vessa::platform::kPadActionCount> padLatch{};
    vessa::platform::PadQuitHold padQuit;
    int collectedCount = 0;
    int distanceFromBasis = 0;
    double startDistance = 0.0;
    // Set: every waste field is laid out from this seed, the same each time. Unset: each is new.
    std::optional<std::uint32_t> fieldSeed;
    float skyBoxTimer = 0.0f;
    glm::vec3 stationPosition{-10.0f, -4.0f, -50.0f};
    std::string backgroundSoundPath = "data\\soundSpace.wav";

    // Window and view.
    int windowWidth = 0;
    int windowHeight = 0;
    // The monitor's content scale (GLFW's, 1 on a usual monitor): text grows with it above 1.
    float contentScale = 1.0f;
    vessa::scene::Camera* chaseCamera = nullptr;
    vessa::scene::Camera* cockpitCamera = nullptr;
    vessa::scene::Camera* currentCamera = nullptr; // not owning
    glm::mat4 viewMatrix{1.0f};
    glm::mat4 viewProjectionMatrix{1.0f};
    vessa::scene::Frustum* frustum = nullptr;

    // Scene objects.
    vessa::scene::Movable_Mesh* ship = nullptr;
    vessa::scene::Mesh* station = nullptr;
    vessa::scene::Linked_Mesh* shipSpotlightMesh = nullptr;
    vessa::scene::Linked_Mesh* arrow = nullptr;
    vessa::scene::Linked_Mesh* shipWindow = nullptr;
    vessa::scene::Linked_Mesh* stationPropeller = nullptr;
    vessa::scene::Linked_Mesh* stationDish = nullptr;
    vessa::scene::Light* light = nullptr;
    std::vector<vessa::scene::Mesh*> wasteTemplates;
    // Live waste object -> the template it was spawned from (value not owning).
    std::map<vessa::scene::Mesh*, vessa::scene::Mesh*> spawnedWaste;
    vessa::SkyBox* skyBox9 = nullptr;
    vessa::SkyBox* skyBox10 = nullptr;
    vessa::SkyBox* skyBox11 = nullptr;
    TextRenderer* textRenderer = nullptr;

    // Shader programs and uniform locations.
    Shader* meshShader = nullptr;
    Shader* skyBoxShader = nullptr;
    int mvpLocation = -1;
    int modelToWorldMatrixLocation = -1;
    int eyePosLocation = -1;

    // Full-screen pictures.
    Texture* gameOverTexture = nullptr;
    Texture* helpTexture = nullptr;
    Texture* narrowHelpTexture = nullptr; // the help poster of windows narrower than 3:2
    Texture* infoTexture = nullptr;

    // Physics.
    btDiscreteDynamicsWorld* dynamicsWorld = nullptr;
    btDefaultCollisionConfiguration* collisionConfiguration = nullptr;
    btCollisionDispatcher* dispatcher = nullptr;
    btBroadphaseInterface* broadphase = nullptr;
    btSequentialImpulseConstraintSolver* solver = nullptr;
    std::vector<btRigidBody*> rigidBodies; // not owning
    // The one contact-result callback object; lives for the whole process, not owning.
    ShipStationCallBack* shipStationCallback = shipStationCallbackInstance();

    // Platform services, set by main (and by tests) before initGame; not owning.
    vessa::platform::Input* input = nullptr;
    vessa::platform::SoundPlayer* sound = nullptr;
};

extern GameState gameState;
