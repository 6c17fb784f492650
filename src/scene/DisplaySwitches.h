// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace vessa::scene {

// The display switches the player flips with keys and pad buttons; the renderer reads them.
struct DisplaySwitches {
    bool bloomOn = true;
    bool lensFlareOn = true;
    bool transparencyOn = true;
    bool frustumCullingOn = true;
    bool skyBoxAnimationOn = true;
    bool spotLightsOn = true;
    bool wireframe = false;
    bool useFrameTime = true;
};

} // namespace vessa::scene
