// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The passes of a scene frame, in drawing order. The renderer reports the end of each one to
// a listener when one is installed (the frame benchmark times them); the game installs none.
class FramePasses {
public:
    enum Pass { SceneSetup, Waste, Station, Ship, SkyBox, ShipWindow, DownSample, BrightPass, LensFlare, Bloom, Composition, Hud, PassCount };
    using Listener = void (*)(Pass finished);

    static void setListener(Listener listener);
    static const char* name(Pass pass);
    static void finished(Pass pass) {
        if (listener) {
            listener(pass);
        }
    }

private:
    static Listener listener;
};
