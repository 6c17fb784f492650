// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace sky {

constexpr int faceSize = 1024;
constexpr int frameCount = 3; // SkyBox_9, SkyBox_10, SkyBox_11

// The six face files in the game's cube-map order: +X, -X, +Y, -Y, +Z, -Z.
extern const char* const faceFiles[6];

// Direction seen through texel (s, t) of a cube-map face (0 = +X ... 5 = -Z), using OpenGL's
// cube-map rule; t = 0 is the first row uploaded, i.e. the bottom row of the picture file.
glm::vec3 faceDirection(int face, float s, float t);

// Adds one job per face; each writes that face of every frame under <dataDir>/SkyBox/SkyBox_N.
void addJobs(const std::string& dataDir, std::vector<std::function<void()>>& jobs);

} // namespace sky
