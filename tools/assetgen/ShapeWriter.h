// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

// Writes the convex hull of the points as one btConvexHullShape in Bullet's serialisation format.
// Large point sets are first reduced with btShapeHull so the game's contact tests stay cheap.
bool writeConvexHullShape(const std::string& path, const std::vector<glm::vec3>& points);
