// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <glm/glm.hpp>

// Deterministic hash-based noise. Everything the generator makes derives from these and fixed
// seeds, so two builds write the same files.
namespace noise {

uint32_t hash(uint32_t x);
uint32_t hash(int x, int y, uint32_t seed);
uint32_t hash(int x, int y, int z, uint32_t seed);
float unit(uint32_t h); // 0..1

// Value noise in 2D that repeats every `period` units (period 0 = no wrap).
float value2(glm::vec2 p, int period, uint32_t seed);
// Fractal sum of value2, octaves doubling the frequency; tiles when period > 0.
float fbm2(glm::vec2 p, int octaves, int period, uint32_t seed);
// Gradient noise in 3D, roughly -1..1.
float gradient3(glm::vec3 p, uint32_t seed);
float fbm3(glm::vec3 p, int octaves, uint32_t seed);
// Cell (Worley) distance to the nearest feature point in 2D, tiling with period.
float cell2(glm::vec2 p, int period, uint32_t seed);

// A small deterministic random stream for placing things.
class Rng {
public:
    explicit Rng(uint32_t seed) : state(seed * 747796405u + 2891336453u) {}
    uint32_t next();
    float uniform(); // 0..1
    float range(float lo, float hi) { return lo + (hi - lo) * uniform(); }
    int below(int n) { return int(next() % uint32_t(n)); }

private:
    uint32_t state;
};

} // namespace noise
