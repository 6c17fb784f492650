// SPDX-License-Identifier: GPL-3.0-or-later
#include "Noise.h"

#include <cmath>

namespace noise {

// Each xor-shift and odd multiplication can be undone, so different inputs never give the same
// output; 0 stays 0.
uint32_t hash(uint32_t x)
{
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    return x;
}

uint32_t hash(int x, int y, uint32_t seed)
{
    // y and the seed are hashed before x joins, so swapping x and y gives another value. Negative
    // coordinates wrap to unsigned, which is well defined.
    return hash(uint32_t(x) * 0x9E3779B1u ^ hash(uint32_t(y) + seed * 0x85EBCA77u));
}

uint32_t hash(int x, int y, int z, uint32_t seed)
{
    return hash(uint32_t(x) * 0x9E3779B1u ^ hash(uint32_t(y) * 0xC2B2AE3Du ^ hash(uint32_t(z) + seed * 0x85EBCA77u)));
}

// Keeps the top 24 bits, which a float holds exactly, so the result stays below 1: at most
// 16777215/16777216.
float unit(uint32_t h) { return float(h >> 8) * (1.0f / 16777216.0f); }

// Slope and curvature are zero at 0 and 1, so neighbouring cells join without visible creases.
static float fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

float value2(glm::vec2 p, int period, uint32_t seed)
{
    int x0 = int(std::floor(p.x)), y0 = int(std::floor(p.y));
    float tx = fade(p.x - x0), ty = fade(p.y - y0);
    auto corner = [&](int x, int y) {
        if (period > 0) {
            // The second modulo handles negative cells: with period 4, x = -1 gives -1, then 3,
            // the same corner as x = 3.
            x = ((x % period) + period) % period;
            y = ((y % period) + period) % period;
        }
        return unit(hash(x, y, seed));
    };
    float a = corner(x0, y0), b = corner(x0 + 1, y0), c = corner(x0, y0 + 1), d = corner(x0 + 1, y0 + 1);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

float fbm2(glm::vec2 p, int octaves, int period, uint32_t seed)
{
    float sum = 0.0f, amp = 0.5f, norm = 0.0f;
    for (int i = 0; i < octaves; ++i) {
        sum += amp * value2(p, period, seed + uint32_t(i) * 101u);
        norm += amp;
        p *= 2.0f;
        // Doubles along with p, so every octave repeats over the same distance of the original
        // input.
        if (period > 0) period *= 2;
        amp *= 0.5f;
    }
    // Keeps the sum in 0..1: three octaves weigh 0.5 + 0.25 + 0.125 = 0.875. Needs at least one
    // octave, or this divides zero by zero.
    return sum / norm;
}

static float grad(uint32_t h, glm::vec3 d)
{
    // The sixteen gradients, four a line.
    // clang-format off
    switch (h & 15u) {
    case 0: return d.x + d.y;   case 1: return -d.x + d.y;  case 2: return d.x - d.y;   case 3: return -d.x - d.y;
    case 4: return d.x + d.z;   case 5: return -d.x + d.z;  case 6: return d.x - d.z;   case 7: return -d.x - d.z;
    case 8: return d.y + d.z;   case 9: return -d.y + d.z;  case 10: return d.y - d.z;  case 11: return -d.y - d.z;
    // Repeats four of the twelve directions above, so four hash bits pick one without a modulo.
    case 12: return d.x + d.y;  case 13: return -d.y + d.z; case 14: return -d.x + d.y; default: return -d.y - d.z;
    }
    // clang-format on
}

float gradient3(glm::vec3 p, uint32_t seed)
{
    glm::vec3 f = glm::floor(p);
    int x0 = int(f.x), y0 = int(f.y), z0 = int(f.z);
    glm::vec3 d = p - f;
    float u = fade(d.x), v = fade(d.y), w = fade(d.z);
    float n[8];
    for (int i = 0; i < 8; ++i) {
        // The bits of i select the corner: i = 5 is dx 1, dy 0, dz 1.
        int dx = i & 1, dy = (i >> 1) & 1, dz = (i >> 2) & 1;
        n[i] = grad(hash(x0 + dx, y0 + dy, z0 + dz, seed), d - glm::vec3(dx, dy, dz));
    }
    float x00 = n[0] + (n[1] - n[0]) * u, x10 = n[2] + (n[3] - n[2]) * u;
    float x01 = n[4] + (n[5] - n[4]) * u, x11 = n[6] + (n[7] - n[6]) * u;
    float y0v = x00 + (x10 - x00) * v, y1v = x01 + (x11 - x01) * v;
    return y0v + (y1v - y0v) * w;
}

float fbm3(glm::vec3 p, int octaves, uint32_t seed)
{
    float sum = 0.0f, amp = 0.5f;
    for (int i = 0; i < octaves; ++i) {
        sum += amp * gradient3(p, seed + uint32_t(i) * 131u);
        // gradient3 is zero at whole-number points; without the offset every octave would vanish
        // together at the origin.
        p = p * 2.03f + glm::vec3(1.7f, 9.2f, 3.1f);
        amp *= 0.5f;
    }
    return sum;
}

float cell2(glm::vec2 p, int period, uint32_t seed)
{
    int cx = int(std::floor(p.x)), cy = int(std::floor(p.y));
    float best = 10.0f;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            int x = cx + dx, y = cy + dy;
            int hx = period > 0 ? ((x % period) + period) % period : x;
            int hy = period > 0 ? ((y % period) + period) % period : y;
            uint32_t h = hash(hx, hy, seed);
            // Placed from the unwrapped cell but hashed from the wrapped one, so distances stay
            // right across the tiling seam.
            glm::vec2 feature(float(x) + unit(h), float(y) + unit(hash(h)));
            best = std::fmin(best, glm::length(feature - p));
        }
    return best;
}

uint32_t Rng::next()
{
    state = state * 747796405u + 2891336453u;
    // The top four state bits choose a shift of 4 to 19.
    uint32_t word = ((state >> ((state >> 28u) + 4u)) ^ state) * 277803737u;
    return (word >> 22u) ^ word;
}

float Rng::uniform() { return unit(next()); }

} // namespace noise
