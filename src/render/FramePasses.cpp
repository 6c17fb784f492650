// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/FramePasses.h"

// Holds the one listener shared by the whole program; passing null to setListener turns reporting
// off. The names follow the order of the Pass enum and must change with it.
FramePasses::Listener FramePasses::listener = nullptr;

void FramePasses::setListener(Listener newListener) {
    listener = newListener;
}

const char* FramePasses::name(Pass pass) {
    static const char* const names[PassCount] = {"scene set-up", "waste", "station", "ship", "sky box",
                                                  "ship window", "down-sample", "bright pass", "lens flare",
                                                  "bloom", "composition", "HUD"};
    return names[pass];
}
