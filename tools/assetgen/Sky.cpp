// SPDX-License-Identifier: GPL-3.0-or-later
#include "Sky.h"

#include "Image.h"
#include "Noise.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>

namespace sky {

// The game puts "bottom" on +Y and "top" on -Y; the pictures are simply named after where they go.
const char* const faceFiles[6] = {"right.png", "left.png", "bottom.png", "top.png", "front.png", "back.png"};

glm::vec3 faceDirection(int face, float s, float t)
{
    float sc = 2 * s - 1, tc = 2 * t - 1;
    switch (face) {
    case 0: return glm::normalize(glm::vec3(1, -tc, -sc));
    case 1: return glm::normalize(glm::vec3(-1, -tc, sc));
    case 2: return glm::normalize(glm::vec3(sc, 1, tc));
    case 3: return glm::normalize(glm::vec3(sc, -1, -tc));
    case 4: return glm::normalize(glm::vec3(sc, -tc, 1));
    default: return glm::normalize(glm::vec3(-sc, -tc, -1));
    }
}

namespace {

// Inverse of faceDirection: false when the direction does not point into that face's half-space.
bool faceCoords(int face, glm::vec3 d, float& s, float& t)
{
    float sc, tc, ma;
    switch (face) {
    case 0:
        ma = d.x;
        sc = -d.z;
        tc = -d.y;
        break;
    case 1:
        ma = -d.x;
        sc = d.z;
        tc = -d.y;
        break;
    case 2:
        ma = d.y;
        sc = d.x;
        tc = d.z;
        break;
    case 3:
        ma = -d.y;
        sc = d.x;
        tc = -d.z;
        break;
    case 4:
        ma = d.z;
        sc = d.x;
        tc = -d.y;
        break;
    default:
        ma = -d.z;
        sc = -d.x;
        tc = -d.y;
        break;
    }
    if (ma <= 0.2f) return false;
    s = (sc / ma + 1) * 0.5f;
    t = (tc / ma + 1) * 0.5f;
    return true;
}

struct Star {
    glm::vec3 dir;
    glm::vec3 color;
    float brightness;
    float twinkle; // phase of the twinkle, 0..1
    float size;    // gaussian sigma in radians
};

// Tuning of the sky.
constexpr int baseGrid = 256;
constexpr int faintStars = 26000;
constexpr int brightStars = 900;
constexpr int hugeStars = 40;
const glm::vec3 galacticPole = glm::normalize(glm::vec3(0.25f, 0.9f, -0.35f));
const glm::vec3 glowCentre = glm::normalize(glm::vec3(-0.55f, 0.25f, 0.8f));
constexpr float glowPulse[frameCount] = {1.0f, 1.35f, 0.8f};

glm::vec3 starColor(float k)
{
    if (k < 0.2f) return {0.7f, 0.8f, 1.0f};
    if (k < 0.6f) return {1.0f, 1.0f, 1.0f};
    if (k < 0.85f) return {1.0f, 0.92f, 0.75f};
    return {1.0f, 0.7f, 0.5f};
}

std::vector<Star> makeStars()
{
    std::vector<Star> stars;
    noise::Rng rng(9001);
    auto randomDir = [&]() {
        float z = rng.range(-1, 1), a = rng.range(0, 6.2831853f), r = std::sqrt(1 - z * z);
        return glm::vec3(r * std::cos(a), z, r * std::sin(a));
    };
    const float px = 2.0f / faceSize; // about one texel in radians at a face centre
    for (int i = 0; i < faintStars + brightStars + hugeStars; ++i) {
        glm::vec3 d = randomDir();
        // Crowd the faint ones toward the galactic band.
        if (i < faintStars && rng.uniform() < 0.55f) {
            d = glm::normalize(d - galacticPole * glm::dot(d, galacticPole) * rng.range(0.7f, 1.0f));
        }
        Star s;
        s.dir = d;
        s.color = starColor(rng.uniform());
        s.twinkle = rng.uniform();
        if (i < faintStars)
            s.brightness = 0.15f + 0.5f * std::pow(rng.uniform(), 3.0f), s.size = 0.55f * px;
        else if (i < faintStars + brightStars)
            s.brightness = 0.7f + 0.8f * rng.uniform(), s.size = 0.75f * px;
        else
            s.brightness = 2.5f + 2.0f * rng.uniform(), s.size = 1.1f * px;
        stars.push_back(s);
    }
    return stars;
}

const std::vector<Star>& stars()
{
    static const std::vector<Star> all = makeStars();
    return all;
}

// The unchanging part of the sky: deep background, galactic band, nebulae and dust.
glm::vec3 baseSky(glm::vec3 d)
{
    float band = std::exp(-std::pow(glm::dot(d, galacticPole) / 0.28f, 2.0f));
    glm::vec3 warp(noise::fbm3(d * 2.0f, 3, 11), noise::fbm3(d * 2.0f + 5.0f, 3, 12),
                   noise::fbm3(d * 2.0f + 9.0f, 3, 13));
    glm::vec3 q = d * 3.0f + warp * 1.6f;
    float n1 = noise::fbm3(q, 5, 21) * 0.5f + 0.5f;
    float n2 = noise::fbm3(q * 1.7f + 3.0f, 4, 22) * 0.5f + 0.5f;
    float dust = noise::fbm3(d * 7.0f + warp, 4, 23) * 0.5f + 0.5f;

    glm::vec3 c(0.004f, 0.006f, 0.016f);
    // Galactic band: a milky haze broken up by dark dust lanes.
    float haze = band * (0.35f + 0.65f * n1) * (1.0f - 0.85f * smoothstep01(0.5f, 0.7f, dust));
    c += glm::vec3(0.11f, 0.1f, 0.12f) * haze;
    // Nebulae: magenta and teal clouds, strongest near the band.
    float neb1 = std::pow(smoothstep01(0.45f, 0.85f, n1), 1.5f) * (0.35f + band);
    float neb2 = std::pow(smoothstep01(0.5f, 0.9f, n2), 1.5f) * (0.25f + 0.8f * band);
    c += glm::vec3(0.38f, 0.06f, 0.3f) * neb1 * 1.2f;
    c += glm::vec3(0.03f, 0.2f, 0.34f) * neb2 * 1.1f;
    // A warm emission region around the pulsing glow.
    float g = glm::dot(d, glowCentre);
    float region = smoothstep01(0.85f, 1.0f, g) * (0.3f + n2);
    c += glm::vec3(0.4f, 0.16f, 0.05f) * region * 0.4f;
    return c;
}

// The pulsing glow: a tight core with a wide halo, strength set per frame.
glm::vec3 glow(glm::vec3 d, float pulse)
{
    if (glm::dot(d, glowCentre) < 0.2f) return glm::vec3(0.0f); // far from it the halo is below one grey level
    float a = std::acos(std::clamp(glm::dot(d, glowCentre), -1.0f, 1.0f));
    float core = std::exp(-std::pow(a / 0.012f, 2.0f));
    float halo = std::exp(-a / 0.05f) * 0.35f + std::exp(-a / 0.2f) * 0.05f;
    return glm::vec3(1.0f, 0.75f, 0.5f) * (core * 1.5f + halo) * pulse;
}

void renderFace(int face, const std::string& dataDir)
{
    const int n = faceSize;
    Image base(n, n);
    // Image rows are top first; the bottom picture row is t = 0 (uploaded first).
    auto dirAt = [&](int x, int y) { return faceDirection(face, (x + 0.5f) / n, (n - 1 - y + 0.5f) / n); };
    // The clouds are smooth, so they are computed on a coarser grid whose outer rows lie exactly on
    // the cube edges (shared with the neighbouring faces) and interpolated; the stars stay sharp.
    const int m = baseGrid;
    std::vector<glm::vec3> grid(size_t(m + 1) * (m + 1));
    for (int j = 0; j <= m; ++j)
        for (int i = 0; i <= m; ++i)
            grid[size_t(j) * (m + 1) + i] = baseSky(faceDirection(face, float(i) / m, float(j) / m));
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float gs = (x + 0.5f) / n * m, gt = (n - 1 - y + 0.5f) / n * m;
            int i0 = std::min(int(gs), m - 1), j0 = std::min(int(gt), m - 1);
            float fs = gs - i0, ft = gt - j0;
            auto g = [&](int i, int j) { return grid[size_t(j) * (m + 1) + i]; };
            glm::vec3 c =
                glm::mix(glm::mix(g(i0, j0), g(i0 + 1, j0), fs), glm::mix(g(i0, j0 + 1), g(i0 + 1, j0 + 1), fs), ft);
            base.at(x, y) = glm::vec4(c, 1);
        }

    for (int frame = 0; frame < frameCount; ++frame) {
        Image img = base;
        float pulse = glowPulse[frame];
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x)
                img.at(x, y) += glm::vec4(glow(dirAt(x, y), pulse), 0);
        for (const Star& s : stars()) {
            float fs, ft;
            if (!faceCoords(face, s.dir, fs, ft)) continue;
            float cx = fs * n - 0.5f, cy = float(n - 1) - (ft * n - 0.5f);
            // Texels shrink toward the face corners, so the splat grows there to stay round.
            float stretch = 1.0f + (2 * fs - 1) * (2 * fs - 1) + (2 * ft - 1) * (2 * ft - 1);
            int r = int(std::ceil(s.size / (2.0f / n) * 3.5f * stretch)) + 1;
            if (cx < -r || cy < -r || cx > n + r || cy > n + r) continue;
            // Twinkle: each star's brightness swings with its own phase across the three frames.
            float tw = 1.0f + 0.45f * std::sin(6.2831853f * (s.twinkle + float(frame) / frameCount));
            glm::vec3 col = s.color * s.brightness * tw;
            for (int y = int(cy) - r; y <= int(cy) + r; ++y)
                for (int x = int(cx) - r; x <= int(cx) + r; ++x) {
                    if (x < 0 || y < 0 || x >= n || y >= n) continue;
                    float a = glm::length(glm::cross(dirAt(x, y), s.dir));
                    float k = std::exp(-0.5f * (a * a) / (s.size * s.size));
                    if (s.brightness > 2.0f) k += 0.08f * std::exp(-a / (s.size * 3.0f));
                    img.at(x, y) += glm::vec4(col * k, 0);
                }
        }
        std::string dir = dataDir + "/SkyBox/SkyBox_" + std::to_string(9 + frame);
        std::filesystem::create_directories(dir);
        img.savePng24(dir + "/" + faceFiles[face]);
    }
}

} // namespace

void addJobs(const std::string& dataDir, std::vector<std::function<void()>>& jobs)
{
    stars(); // build the shared star list before the jobs run in parallel
    for (int face = 0; face < 6; ++face)
        jobs.push_back([face, dataDir] { renderFace(face, dataDir); });
}

} // namespace sky
