// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Switches.h"

#include "app/ScreenChange.h"

namespace vessa::app {

namespace {

using vessa::platform::PadAction;

// Keeps one table of switches that both the input handling and the help text read. On a press, the
// input code flips the flag a row points to, or calls the row's function where it has one; the
// help text joins the rows' lines in table order.
void showOrHideInformation() {
    changeScreen(ScreenEvent::InfoPressed);
}

void swapCamera() {
    GameState& g = gameState;
    // Any current camera other than the chase camera, even none, leads to the chase camera. Only
    // the raw pointer changes; both cameras stay owned by the state.
    g.currentCamera = (g.currentCamera == g.chaseCamera.get() ? g.cockpitCamera : g.chaseCamera).get();
}

} // namespace

const std::vector<Switch>& switches() {
    // Built once, on the first call, so the returned reference stays valid between frames. The row
    // order is also the order of the help lines.
    static const std::vector<Switch> rows{
        {GLFW_KEY_F2, PadAction::FrameTime, &GameState::useFrameTime, nullptr, "Press 'F2' for FrameTime ON/OFF"},
        {GLFW_KEY_F3, PadAction::Wireframe, &GameState::wireframe, nullptr, "Press 'F3' for Line/Wire-Frame"},
        {GLFW_KEY_F4, PadAction::Info, nullptr, showOrHideInformation, "Press 'F4' for SpaceWaste InfoScreen"},
        {GLFW_KEY_F8, PadAction::Culling, &GameState::frustumCullingOn, nullptr,
         "Press 'F8' for Viewfrustum-Culling on/off"},
        {GLFW_KEY_F9, PadAction::Transparency, &GameState::transparencyOn, nullptr,
         "Press 'F9' for Transparency on/off (ship-windshield)"},
        {GLFW_KEY_F10, PadAction::SkyAnimation, &GameState::skyBoxAnimationOn, nullptr,
         "Press 'F10' for SkyBox animation on/off"},
        {GLFW_KEY_B, PadAction::Bloom, &GameState::bloomOn, nullptr, "Press 'B' for BLOOM-Effekt"},
        {GLFW_KEY_F, PadAction::LensFlare, &GameState::lensFlareOn, nullptr,
         "Press 'F' for turning LENSFARE EFFECT ON/OF"},
        {GLFW_KEY_L, PadAction::Spotlights, &GameState::spotLightsOn, nullptr,
         "Press 'L' for turning spotlights ON/OF"},
        {GLFW_KEY_C, PadAction::Camera, nullptr, swapCamera, "Press 'C' for changing the camera View"},
    };
    return rows;
}

std::string switchHelpText() {
    std::string text;
    for (const Switch& row : switches()) {
        // The break goes before every line but the first, so the text neither starts nor ends with
        // an empty line.
        if (!text.empty()) {
            text += '\n';
        }
        text += row.helpLine;
    }
    return text;
}

} // namespace vessa::app
