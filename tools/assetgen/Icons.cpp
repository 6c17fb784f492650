// SPDX-License-Identifier: GPL-3.0-or-later
#include "Icons.h"

#include "IconFile.h"
#include "Image.h"
#include "Models.h"
#include "Noise.h"
#include "SoftRenderer.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

namespace icons {
namespace {

// Every size is drawn at least this large and averaged down, so that the disc's edge and the
// ship's outline come out smooth even at 16 pixels.
constexpr int kDrawnAtLeast = 512;
// Radii in units of half the icon's width: the space disc, and its glowing rim.
constexpr float kDiscRadius = 0.94f;
constexpr float kRimWidth = 0.07f;
// How much of the disc's radius the ship's bounding sphere takes.
constexpr float kShipFill = 0.98f;
constexpr float kFieldOfViewDegrees = 30.0f;
constexpr uint32_t kSeed = 431;
const glm::vec3 kRimColour(0.25f, 0.55f, 1.0f);

// The disc of space: dark blue towards the middle, soft nebula clouds, a few stars and the rim;
// nothing (alpha 0) outside it.
Image spaceDisc(int side)
{
    Image img(side, side, glm::vec4(0.0f));
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const glm::vec2 p = (glm::vec2(x, y) + 0.5f) / (side * 0.5f) - 1.0f;
            const float r = glm::length(p);
            if (r > kDiscRadius) continue;
            const float n = noise::fbm2(p * 2.2f + 3.0f, 5, 0, kSeed);
            glm::vec3 c = mixColor(glm::vec3(0.04f, 0.07f, 0.18f), glm::vec3(0.01f, 0.01f, 0.04f), r / kDiscRadius);
            c += glm::vec3(0.35f, 0.08f, 0.4f) * std::pow(smoothstep01(0.45f, 0.85f, n), 1.5f) * 0.45f;
            const float rim = std::exp(-std::pow((kDiscRadius - r) / kRimWidth, 2.0f));
            c += kRimColour * rim * 0.9f;
            img.at(x, y) = glm::vec4(c, 1.0f);
        }
    noise::Rng rng(kSeed + 1);
    const int stars = 60;
    for (int i = 0; i < stars; ++i) {
        const int x = rng.below(side), y = rng.below(side);
        const float b = 0.4f + 0.6f * rng.uniform();
        const int spread = std::max(1, side / 200);
        for (int dy = -spread; dy <= spread; ++dy)
            for (int dx = -spread; dx <= spread; ++dx)
                if (x + dx >= 0 && y + dy >= 0 && x + dx < side && y + dy < side && img.at(x + dx, y + dy).a > 0)
                    img.add(x + dx, y + dy, glm::vec3(0.85f, 0.9f, 1.0f) * b);
    }
    return img;
}

// The ship seen from ahead and above, filling the disc, whatever the model's size.
void drawShip(Image& img)
{
    const Model& ship = models::ship();
    glm::vec3 lo, hi;
    ship.mesh.boundingBox(lo, hi);
    const glm::vec3 centre = (lo + hi) * 0.5f;
    const float radius = glm::length(hi - lo) * 0.5f;
    const float halfView = glm::radians(kFieldOfViewDegrees) * 0.5f;
    const float distance = radius / (std::sin(halfView) * kDiscRadius * kShipFill);
    const glm::vec3 towardCamera = glm::normalize(glm::vec3(-0.55f, 0.6f, 0.75f));
    SoftRenderer renderer(img);
    renderer.setCamera(glm::lookAt(centre + towardCamera * distance, centre, glm::vec3(0, 1, 0)),
                       glm::perspective(2.0f * halfView, 1.0f, 0.1f, distance + 4.0f * radius));
    renderer.setLight({-0.3f, 0.8f, 0.6f}, {1.25f, 1.2f, 1.1f}, {0.12f, 0.13f, 0.18f});
    const glm::mat4 tilt = models::R(-14, models::Z);
    renderer.draw(ship, tilt);
    renderer.draw(models::spotlights(), tilt);
    renderer.draw(models::shipWindow(), tilt);
}

// Each target pixel is the mean of a factor x factor block, colour weighted by coverage.
Image shrink(const Image& big, int factor)
{
    const int side = big.width() / factor;
    Image out(side, side, glm::vec4(0.0f));
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            glm::vec3 colour(0.0f);
            float alpha = 0.0f;
            for (int j = 0; j < factor; ++j)
                for (int i = 0; i < factor; ++i) {
                    const glm::vec4& p = big.at(x * factor + i, y * factor + j);
                    colour += glm::vec3(p) * p.a;
                    alpha += p.a;
                }
            out.at(x, y) = alpha > 0.0f ? glm::vec4(colour / alpha, alpha / float(factor * factor)) : glm::vec4(0.0f);
        }
    return out;
}

Image icon(int size)
{
    const int factor = (kDrawnAtLeast + size - 1) / size;
    Image big = spaceDisc(size * factor);
    drawShip(big);
    return shrink(big, factor);
}

// Square sizes in pixels, the usual ones of the hicolor theme.
const std::vector<int> kSizes = {16, 22, 24, 32, 48, 64, 128, 256};

} // namespace

bool writeAll(const std::string& hicolorFolder, const std::string& windowsIcon)
{
    bool ok = true;
    std::vector<std::string> pictures;
    for (int size : kSizes) {
        const std::string name = std::to_string(size) + "x" + std::to_string(size);
        const std::filesystem::path folder = std::filesystem::path(hicolorFolder) / name / "apps";
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        pictures.push_back((folder / "quendra.png").string());
        ok = !error && icon(size).savePng32(pictures.back(), Image::Packing::Small) && ok;
    }
    return ok && (windowsIcon.empty() || writeIconFile(windowsIcon, pictures));
}

} // namespace icons
