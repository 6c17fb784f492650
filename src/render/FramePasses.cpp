// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/FramePasses.h"

namespace vessa::render {

// Turns a pass of the frame into readable text by using the enum value as an index into a fixed
// table of literals, so the pointer stays valid for the whole run and is not the caller's to free.
const char* FramePasses::name(Pass pass) {
    // Entries must stand in the order of the Pass enum: ShipWindow is 8 and picks "ship window". A
    // pass added there without a text here would leave a null pointer at the end.
    static const char* const names[PassCount] = {"input and events",
                                                 "physics (ticks)",
                                                 "rules (ticks)",
                                                 "scene set-up",
                                                 "waste",
                                                 "station",
                                                 "ship",
                                                 "sky box",
                                                 "ship window",
                                                 "down-sample",
                                                 "bright pass",
                                                 "lens flare",
                                                 "bloom",
                                                 "composition",
                                                 "HUD",
                                                 "present (swap)",
                                                 "sky uploads, wait for the monitor"};
    // `pass` must be below PassCount, which is a count and has no entry.
    return names[pass];
}

} // namespace vessa::render
