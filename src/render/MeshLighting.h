// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "platform/Gl.h"

namespace vessa::assets {
class Shader;
}
namespace vessa::scene {
class Light;
struct ShipLamps;
} // namespace vessa::scene

namespace vessa::render {

// The mesh program's lighting uniforms. Set up once with what never moves; each frame the
// renderer hands it where the ship's lamps are and whether they shine.
class MeshLighting {
public:
    // The mesh program must be current.
    MeshLighting(const assets::Shader& program, const vessa::scene::Light& light);
    // The mesh program must be current.
    void upload(const vessa::scene::ShipLamps& lamps, bool spotLightsOn) const;

private:
    // Looked up once: the lamps move every frame.
    GLint spotPositions[2]{-1, -1};
    GLint spotDirections[2]{-1, -1};
    GLint spotSwitch = -1;
};

} // namespace vessa::render
