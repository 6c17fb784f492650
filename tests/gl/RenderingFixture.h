// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The renderer against a real context. Each test runs in its own small data tree (shaders from
// the build, a Debian font, a cube, solid-colour pictures).
#include "support/GlContext.h"
#include "support/Screens.h"
#include "support/ScriptedInput.h"

#include "app/FrameDrawing.h"
#include "app/GameRules.h"
#include "app/GameState.h"
#include "app/Switches.h"
#include "app/TickPoses.h"
#include "assets/PictureQueue.h"
#include "assets/Shader.h"
#include "assets/Texture.h"
#include "assets/TextureHelper.h"
#include "physics/PhysicsWorld.h"
#include "render/FrameRenderer.h"
#include "render/HudText.h"
#include "render/PostProcessing.h"
#include "render/RenderTargetMipmaps.h"
#include "render/ScreenTextRoom.h"
#include "render/SkyBox.h"
#include "render/TextRenderer.h"
#include "scene/Camera.h"
#include "scene/FrameSnapshot.h"
#include "scene/GameCameras.h"
#include "scene/Linked_Mesh.h"
#include "scene/Mesh.h"
#include "scene/Movable_Mesh.h"
#include "scene/PerspectiveProjection.h"

#include <FreeImage.h>
#include <btBulletDynamicsCommon.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using quendra::test::closeScreen;
using quendra::test::readPixel;
using quendra::test::Rgba;
using quendra::test::showScreen;
using vessa::app::GameState;
using vessa::assets::Shader;
using vessa::physics::PhysicsWorld;
using vessa::render::EffectPrograms;
using vessa::render::RenderTargets;
using vessa::render::TextRenderer;
using vessa::scene::Mesh;
using namespace vessa::scene::gameCameras;

namespace quendra::test::rendering {

const char* const fontSource = "/usr/share/texmf/fonts/opentype/public/tex-gyre/texgyreheros-bold.otf";

struct Colour {
    unsigned char r, g, b;
};

// Writes a solid picture of the given depth; colours are given red-green-blue.
inline void writePicture(const fs::path& path, int width, int height, int bits, Colour c) {
    FIBITMAP* bitmap = FreeImage_Allocate(width, height, bits);
    for (int y = 0; y < height; ++y) {
        BYTE* row = FreeImage_GetScanLine(bitmap, y);
        for (int x = 0; x < width; ++x) {
            BYTE* p = row + x * (bits / 8);
            p[FI_RGBA_RED] = c.r;
            p[FI_RGBA_GREEN] = c.g;
            p[FI_RGBA_BLUE] = c.b;
            if (bits == 32) {
                p[FI_RGBA_ALPHA] = 255;
            }
        }
    }
    FreeImage_Save(FIF_PNG, bitmap, path.c_str());
    FreeImage_Unload(bitmap);
}

inline void writeCube(const fs::path& path) {
    std::ofstream obj(path);
    obj << "v -1 -1 -1\nv 1 -1 -1\nv 1 1 -1\nv -1 1 -1\nv -1 -1 1\nv 1 -1 1\nv 1 1 1\nv -1 1 1\n"
           "f 1 2 3 4\nf 5 8 7 6\nf 1 5 6 2\nf 4 3 7 8\nf 1 4 8 5\nf 2 6 7 3\n";
}

struct SkyFace {
    const char* name;
    Colour colour;
    glm::vec3 direction;
    glm::vec3 up;
};
// Each face its own colour; the view direction in which the picture must be seen.
const SkyFace skyFaces[] = {
    {"right", {200, 0, 0}, {1, 0, 0}, {0, 1, 0}},   {"left", {0, 200, 0}, {-1, 0, 0}, {0, 1, 0}},
    {"bottom", {0, 0, 200}, {0, 1, 0}, {0, 0, 1}},  {"top", {200, 200, 0}, {0, -1, 0}, {0, 0, 1}},
    {"front", {0, 200, 200}, {0, 0, 1}, {0, 1, 0}}, {"back", {200, 0, 200}, {0, 0, -1}, {0, 1, 0}},
};

inline bool near(int a, int b, int tolerance) {
    return std::abs(a - b) <= tolerance;
}

// The RGBA texel at the centre of a 2D texture.
inline Rgba centreTexel(GLuint texture) {
    GLint w = 0, h = 0;
    glBindTexture(GL_TEXTURE_2D, texture);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
    std::vector<Rgba> texels(static_cast<size_t>(w * h));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    return texels[static_cast<size_t>((h / 2) * w + w / 2)];
}

inline glm::ivec2 textureSize(GLuint texture) {
    glm::ivec2 size(0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &size.x);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &size.y);
    glBindTexture(GL_TEXTURE_2D, 0);
    return size;
}

// The eighth-size textures of the effects.
inline std::vector<GLuint> effectTextures(const GameState& state) {
    const RenderTargets& t = state.postProcessing.targets();
    return {t.downsampleTexture.id(), t.flareTexture.id(), t.brightTexture.id(), t.blurTempTexture.id()};
}

inline std::vector<GLuint> targetFramebuffers(const GameState& state) {
    return {state.postProcessing.targets().sceneTarget.id(), state.postProcessing.targets().smallTarget.id()};
}

// Every name of the targets, framebuffers first.
inline std::vector<GLuint> targetNames(const GameState& state) {
    std::vector<GLuint> names = targetFramebuffers(state);
    names.push_back(state.postProcessing.targets().sceneTexture.id());
    for (GLuint texture : effectTextures(state)) {
        names.push_back(texture);
    }
    return names;
}

// The blur program's texel size uniform.
inline void blurPixelSize(const GameState& state, GLfloat* size) {
    const GLuint blur = state.postProcessing.programs().blurShader->programHandle.id();
    glGetUniformfv(blur, glGetUniformLocation(blur, "pixelSize"), size);
}

// Number of pixels of the default framebuffer that are not black.
inline int litPixels(int width, int height) {
    std::vector<Rgba> pixels(static_cast<size_t>(width * height));
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    int lit = 0;
    for (const Rgba& p : pixels) {
        lit += (p.r | p.g | p.b) != 0;
    }
    return lit;
}

class RenderingTest : public quendra::test::GlTest {
protected:
    void setUpWithContext() override {
        const fs::path build = fs::current_path();
        char pattern[] = "/tmp/quendra-render-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        fs::create_directories(root / "data" / "models");
        fs::copy(build / "data" / "shaders", root / "data" / "shaders", fs::copy_options::recursive);
        fs::copy_file(fontSource, root / "data" / "Playtime.otf");
        writeCube(root / "data" / "models" / "cube.obj");
        // A dim grey ramp keeps the flare small enough not to saturate the picture.
        writePicture(root / "data" / "lenscolor.png", 64, 1, 32, {32, 32, 32});
        fs::create_directories(root / "data" / "SkyBox" / "Test");
        for (const SkyFace& f : skyFaces) {
            writePicture(root / "data" / "SkyBox" / "Test" / (std::string(f.name) + ".png"), 8, 8, 24, f.colour);
        }
        previous = build;
        fs::current_path(root);
        state.windowWidth = 800;
        state.windowHeight = 600;
        glViewport(0, 0, 800, 600);
        glClearColor(0, 0, 0, 0);
    }

    void tearDownWithContext() override {
        // The game state, which GlTest ends next, holds the rest.
        state.postProcessing.releaseEffects();
        state.postProcessing.releaseTargets();
        fs::current_path(previous);
        fs::remove_all(root);
    }

    // The effect chain with its targets and quads, uploaded.
    void buildChain() {
        state.postProcessing.createTargets(state.windowWidth, state.windowHeight);
        state.postProcessing.createEffects(*state.meshStores);
        state.meshStores->uploadBuffers();
    }

    // Enough of the game for drawFrame: camera at the origin looking along -z, the mesh
    // program, a waste template, the effect chain, the text and an empty physics world.
    void buildScene() {
        GameState& g = state;
        g.physics = std::make_unique<PhysicsWorld>();
        g.meshShader = std::make_unique<Shader>("data\\shaders\\vbo_vao.vert", "data\\shaders\\vbo_vao.frag");
        g.mvpLocation = glGetUniformLocation(g.meshShader->programHandle.id(), "MVP");
        g.modelToWorldMatrixLocation = glGetUniformLocation(g.meshShader->programHandle.id(), "modelToWorldMatrix");
        g.eyePosLocation = glGetUniformLocation(g.meshShader->programHandle.id(), "eyePos");
        g.wasteTemplates.push_back(std::make_unique<Mesh>(glm::mat4(1.0f), g.meshShader.get(), *g.meshStores));
        wasteTemplate = g.wasteTemplates.back().get();
        const glm::vec3 positions[6] = {{-1, 1, 0}, {-1, -1, 0}, {1, 1, 0}, {1, 1, 0}, {1, -1, 0}, {-1, -1, 0}};
        wasteTemplate->addQuad(positions, nullptr, 0);
        buildChain();
        g.cameraProjection = std::make_unique<vessa::scene::PerspectiveProjection>(kFieldOfView, kNearPlane, kFarPlane);
        g.chaseCamera = std::make_unique<vessa::scene::Camera>(glm::mat4(1.0f), g.cameraProjection.get(), &input,
                                                               glm::vec3(0), glm::vec3(0));
        g.currentCamera = g.chaseCamera.get();
        g.currentCamera->position = glm::vec3(0.0f);
        g.viewMatrix = glm::mat4(1.0f);
        g.textRenderer = std::make_unique<TextRenderer>(state.windowWidth, state.windowHeight, state.contentScale);
        g.ship =
            std::make_unique<vessa::scene::Movable_Mesh>(glm::mat4(1.0f), g.meshShader.get(), *g.meshStores, &input);
    }

    // A waste object at `position` with a body in the world.
    Mesh* spawn(const glm::vec3& position) {
        GameState& g = state;
        auto piece =
            std::make_unique<Mesh>(glm::translate(glm::mat4(1.0f), position), g.meshShader.get(), *g.meshStores);
        Mesh* object = piece.get();
        object->rigidBody =
            g.physics->createBodyFromShape(object, &wasteShape, position.x, position.y, position.z, 1.0f);
        g.physics->dynamics().addRigidBody(object->rigidBody);
        g.spawnedWaste.emplace(std::move(piece), wasteTemplate);
        return object;
    }

    // Shared by every waste body, as the game's waste shares its template's shape; it outlives them.
    btBoxShape wasteShape{btVector3(1, 1, 1)};
    fs::path root;
    fs::path previous;
    quendra::test::ScriptedInput input;
    Mesh* wasteTemplate = nullptr; // the game state's
};

} // namespace quendra::test::rendering
