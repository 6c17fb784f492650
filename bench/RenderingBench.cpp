// SPDX-License-Identifier: GPL-3.0-or-later
// Per-frame costs of the renderer's CPU side: the frustum test over a waste field and the
// layout of the HUD text.
#include "app/GameState.h"
#include "render/HudText.h"
#include "render/TextRenderer.h"
#include "scene/Frustum.h"

#include <benchmark/benchmark.h>
#include <glm/gtc/matrix_transform.hpp>

#include <random>
#include <vector>

using namespace vessa::app;
using namespace vessa::render;

namespace {

// Two loops are timed here, both with their setup kept outside the timed part. The first needs no
// window: it builds a view frustum and tests a field of random cubes against it. The second opens
// a hidden OpenGL window, because the text renderer needs a current context, and lays out two HUD
// strings over and over into one shared vector.
void frustumOverWasteField(benchmark::State& state) {
    const auto count = static_cast<size_t>(state.range(0));
    // The fixed seed gives the same field in every run, so timings stay comparable.
    std::mt19937 engine(7);
    std::uniform_real_distribution<float> coordinate(-150.0f, 150.0f);
    std::vector<glm::vec3> field(count);
    for (glm::vec3& p : field) {
        p = {coordinate(engine), coordinate(engine), coordinate(engine)};
    }
    const glm::mat4 projection = glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.1f, 500.0f);
    const glm::mat4 view = glm::lookAt(glm::vec3(0, 4, -8), glm::vec3(0), glm::vec3(0, 1, 0));
    vessa::scene::Frustum frustum;
    for (auto _ : state) {
        // Rebuilt in each iteration, so its cost is spread over 25 cubes in one run and 1000 in
        // the other.
        frustum.constructFrustum(projection, view, 149.9f);
        int culled = 0;
        for (const glm::vec3& p : field) {
            culled += !frustum.checkCube(p, 3.0f);
        }
        benchmark::DoNotOptimize(culled);
    }
    // Ten iterations over 25 cubes report 250 items, which turns the time into a rate per cube.
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * count));
}
BENCHMARK(frustumOverWasteField)->Arg(25)->Arg(1000);

// Layout of one HUD frame's text with every glyph already cached.
void hudTextLayout(benchmark::State& state) {
    if (!glfwInit()) {
        state.SkipWithError("no display");
        return;
    }
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    GLFWwindow* window = glfwCreateWindow(1366, 768, "quendra-bench", nullptr, nullptr);
    if (!window) {
        glfwTerminate();
        state.SkipWithError("no OpenGL 3.3 context");
        return;
    }
    // GLEW looks up its entry points through the current context, so this must precede glewInit.
    glfwMakeContextCurrent(window);
    glewExperimental = GL_TRUE;
    glewInit();
    gameState.windowWidth = 1366;
    gameState.windowHeight = 768;
    {
        // The inner scope destroys the renderer while its context still exists, before the window
        // goes.
        TextRenderer renderer(gameState.windowWidth, gameState.windowHeight, gameState.contentScale);
        std::vector<GlyphQuad> quads;
        const std::string status = hud::statusText(12, 16);
        const std::string life = hud::lifeText(87.0f, 4, 123);
        for (auto _ : state) {
            renderer.layoutText(status, hud::leftColumnX, hud::topRowY, Left, quads);
            renderer.layoutText(life, hud::rightColumnX, hud::topRowY, Right, quads);
            benchmark::DoNotOptimize(quads.data());
        }
    }
    glfwDestroyWindow(window);
    glfwTerminate();
}
BENCHMARK(hudTextLayout);

} // namespace

BENCHMARK_MAIN();
