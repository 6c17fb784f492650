// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one record of state shared by the game's subsystems. Exactly one instance,
// `gameState`, exists for the whole process. What it owns it holds by std::unique_ptr; raw
// pointers are marked "not owning". shutdownGame() releases everything in its order.

#include "app/ScreenMachine.h"
#include "platform/Gl.h"

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class PhysicsWorld;
class Shader;
class Texture;
class TextRenderer;

namespace vessa {
class SkyBox;
namespace scene {
class Camera;
class Light;
class Mesh;
class Movable_Mesh;
class Linked_Mesh;
class Frustum;
class Projection;
} // namespace scene
namespace platform {
class Input;
class SoundPlayer;
} // namespace platform
} // namespace vessa

// The live waste, ordered by address so that a piece is found by its plain pointer.
struct ByAddress {
    using is_transparent = void;
    template <typename A, typename B> bool operator()(const A& a, const B& b) const {
        return std::less<const void*>()(address(a), address(b));
    }

private:
    template <typename T> static const void* address(const std::unique_ptr<T>& p) { return p.get(); }
    template <typename T> static const void* address(T* p) { return p; }
};

struct GameState {
    GameState();
    ~GameState();
    GameState(GameState&&) noexcept;
    GameState& operator=(GameState&&) noexcept;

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
    std::unique_ptr<vessa::scene::Projection> cameraProjection; // both cameras look through it
    std::unique_ptr<vessa::scene::Camera> chaseCamera;
    std::unique_ptr<vessa::scene::Camera> cockpitCamera;
    vessa::scene::Camera* currentCamera = nullptr; // not owning
    glm::mat4 viewMatrix{1.0f};
    glm::mat4 viewProjectionMatrix{1.0f};
    std::unique_ptr<vessa::scene::Frustum> frustum;

    // Scene objects.
    std::unique_ptr<vessa::scene::Movable_Mesh> ship;
    std::unique_ptr<vessa::scene::Mesh> station;
    std::unique_ptr<vessa::scene::Linked_Mesh> shipSpotlightMesh;
    std::unique_ptr<vessa::scene::Linked_Mesh> arrow;
    std::unique_ptr<vessa::scene::Linked_Mesh> shipWindow;
    std::unique_ptr<vessa::scene::Linked_Mesh> stationPropeller;
    std::unique_ptr<vessa::scene::Linked_Mesh> stationDish;
    std::unique_ptr<vessa::scene::Light> light;
    std::vector<std::unique_ptr<vessa::scene::Mesh>> wasteTemplates;
    // Each live waste object, with the template it was spawned from.
    std::map<std::unique_ptr<vessa::scene::Mesh>, vessa::scene::Mesh*, ByAddress> spawnedWaste; // template not owning
    std::unique_ptr<vessa::SkyBox> skyBox9;
    std::unique_ptr<vessa::SkyBox> skyBox10;
    std::unique_ptr<vessa::SkyBox> skyBox11;
    std::unique_ptr<TextRenderer> textRenderer;

    // Shader programs and uniform locations.
    std::unique_ptr<Shader> meshShader;
    std::unique_ptr<Shader> skyBoxShader;
    int mvpLocation = -1;
    int modelToWorldMatrixLocation = -1;
    int eyePosLocation = -1;

    // Full-screen pictures.
    std::unique_ptr<Texture> gameOverTexture;
    std::unique_ptr<Texture> helpTexture;
    std::unique_ptr<Texture> narrowHelpTexture; // the help poster of windows narrower than 3:2
    std::unique_ptr<Texture> infoTexture;

    // The physics world with every body and shape of the game.
    std::unique_ptr<PhysicsWorld> physics;

    // Platform services, set by main (and by tests) before initGame.
    vessa::platform::Input* input = nullptr;        // not owning
    vessa::platform::SoundPlayer* sound = nullptr; // not owning
};

extern GameState gameState;
