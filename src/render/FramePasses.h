// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace vessa::render {

// The parts of a frame in their order: the input, each tick's physics and rules, the passes of
// the scene, the present and the wait after it. The frame loop and the renderer report the end
// of each one to the renderer's resources' FramePasses, which tells its listener when one is
// installed (the frame benchmark times them); the game installs none.
class FramePasses {
public:
    // A line each for the ticks, the scene's passes and the end of the frame.
    // clang-format off
    enum Pass {
        Input, Physics, Rules,
        SceneSetup, Waste, Station, Ship, SkyBox, ShipWindow, DownSample, BrightPass, LensFlare, Bloom, Composition, Hud,
        Present, Wait,
        PassCount
    };
    // clang-format on
    using Listener = void (*)(Pass finished);

    void setListener(Listener newListener) { listener = newListener; }
    static const char* name(Pass pass);
    void finished(Pass pass) const {
        if (listener) {
            listener(pass);
        }
    }

private:
    Listener listener = nullptr;
};

} // namespace vessa::render
