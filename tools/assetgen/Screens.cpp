// SPDX-License-Identifier: GPL-3.0-or-later
#include "Screens.h"

#include "Image.h"
#include "Models.h"
#include "Noise.h"
#include "SoftRenderer.h"
#include "TextPainter.h"

#include "app/Switches.h"
#include "render/FontMetrics.h"
#include "render/ScreenTextLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

using namespace vessa::app;
using namespace vessa::render;

namespace screens {
namespace {

// A flat space backdrop: nebula clouds and stars, tinted by `tint`.
Image backdrop(int width, int height, glm::vec3 tintA, glm::vec3 tintB, uint32_t seed)
{
    // The clouds are soft: computed on a grid of every other pixel and interpolated.
    const int gw = width / 2 + 2, gh = height / 2 + 2;
    std::vector<glm::vec3> grid(size_t(gw) * gh);
    for (int gy = 0; gy < gh; ++gy)
        for (int gx = 0; gx < gw; ++gx) {
            glm::vec2 p(gx * 2 / 400.0f, gy * 2 / 400.0f);
            float n = noise::fbm2(p + glm::vec2(noise::fbm2(p * 0.7f, 3, 0, seed + 1) * 1.5f), 6, 0, seed);
            float m = noise::fbm2(p * 1.7f + 4.0f, 5, 0, seed + 2);
            glm::vec3 c = glm::vec3(0.005f, 0.006f, 0.015f);
            c += tintA * std::pow(smoothstep01(0.42f, 0.85f, n), 1.6f) * 0.55f;
            c += tintB * std::pow(smoothstep01(0.5f, 0.9f, m), 1.5f) * 0.4f;
            grid[size_t(gy) * gw + gx] = c;
        }
    Image img(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            int gx = x / 2, gy = y / 2;
            float fx = (x % 2) * 0.5f, fy = (y % 2) * 0.5f;
            auto g = [&](int i, int j) { return grid[size_t(j) * gw + i]; };
            glm::vec3 c =
                glm::mix(glm::mix(g(gx, gy), g(gx + 1, gy), fx), glm::mix(g(gx, gy + 1), g(gx + 1, gy + 1), fx), fy);
            img.at(x, y) = glm::vec4(c, 1);
        }
    noise::Rng rng(seed + 3);
    const int stars = 2600 * width / 1920 * height / 1080;
    for (int i = 0; i < stars; ++i) {
        int x = rng.below(width), y = rng.below(height);
        float b = std::pow(rng.uniform(), 4.0f) * 1.4f + 0.1f;
        glm::vec3 c = glm::mix(glm::vec3(0.75f, 0.85f, 1.0f), glm::vec3(1.0f, 0.9f, 0.75f), rng.uniform()) * b;
        img.add(x, y, c);
        if (b > 0.9f)
            for (int k = 1; k < 4; ++k) {
                float f = b * 0.35f / k;
                img.add(x + k, y, c * f), img.add(x - k, y, c * f), img.add(x, y + k, c * f), img.add(x, y - k, c * f);
            }
    }
    return img;
}

void darken(Image& img, glm::vec2 centre, glm::vec2 radius, float amount)
{
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            glm::vec2 d = (glm::vec2(x, y) - centre) / radius;
            float k = 1.0f - amount * std::exp(-glm::dot(d, d));
            img.at(x, y) = glm::vec4(glm::vec3(img.at(x, y)) * k, 1);
        }
}

// Where the game writes its text over a screen picture, at every common window size and content
// scale, in the picture's pixels: the game's own text layout, measured with the game's font.
std::vector<hud::PixelBox> textAreas(hud::PictureScreen screen, const std::string& fontFile, int width, int height)
{
    FontMetrics font(fontFile);
    if (!font.ok()) return {};
    return hud::pictureTextAreas(screen, width, height, font, switchHelpText());
}

// Under the text everything is dimmed to this share, fading back to full over `textFeather` pixels
// around it: stars and nebula there stay dark enough for white and orange letters to read.
const float textBackdrop = 0.1f;
const float textFeather = 60.0f;
// Art kept at least this far from the text areas, in picture pixels.
const float artClearance = 24.0f;
// Where the information picture's own lettering starts.
const float infoTextLeft = 1000.0f;

float distanceTo(const hud::PixelBox& b, float x, float y)
{
    float dx = std::max({b.left - x, 0.0f, x - b.right}), dy = std::max({b.top - y, 0.0f, y - b.bottom});
    return std::sqrt(dx * dx + dy * dy);
}

void dimUnderText(Image& img, const std::vector<hud::PixelBox>& areas)
{
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            float d = 1e9f;
            for (const hud::PixelBox& a : areas)
                d = std::min(d, distanceTo(a, x + 0.5f, y + 0.5f));
            if (d >= textFeather) continue;
            float k = textBackdrop + (1.0f - textBackdrop) * smoothstep01(0.0f, textFeather, d);
            img.at(x, y) = glm::vec4(glm::vec3(img.at(x, y)) * k, 1);
        }
}

bool meets(const hud::PixelBox& box, const std::vector<hud::PixelBox>& areas, float clearance)
{
    for (const hud::PixelBox& a : areas)
        if (box.overlaps(a, clearance)) return true;
    return false;
}

// The largest part of `bounds` clear of every area: each area in the way cuts off the side of
// what is left that loses least.
hud::PixelBox clearOf(hud::PixelBox bounds, const std::vector<hud::PixelBox>& areas, float clearance)
{
    auto size = [](const hud::PixelBox& b) {
        return std::max(0.0f, b.right - b.left) * std::max(0.0f, b.bottom - b.top);
    };
    for (const hud::PixelBox& a : areas) {
        if (!bounds.overlaps(a, clearance)) continue;
        hud::PixelBox cuts[4] = {bounds, bounds, bounds, bounds};
        cuts[0].left = a.right + clearance;
        cuts[1].right = a.left - clearance;
        cuts[2].top = a.bottom + clearance;
        cuts[3].bottom = a.top - clearance;
        bounds = *std::max_element(cuts, cuts + 4,
                                   [&](const hud::PixelBox& p, const hud::PixelBox& q) { return size(p) < size(q); });
    }
    return bounds;
}

// The box a coverage mask of a picture `width` pixels wide covers (where it is at least `least`).
hud::PixelBox coveredBox(const std::vector<float>& mask, int width, float least = 0.01f)
{
    const int height = int(mask.size()) / width;
    hud::PixelBox box{float(width), float(height), 0.0f, 0.0f};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (mask[size_t(y) * width + x] >= least) {
                box.left = std::min(box.left, float(x));
                box.top = std::min(box.top, float(y));
                box.right = std::max(box.right, float(x + 1));
                box.bottom = std::max(box.bottom, float(y + 1));
            }
    return box;
}

// Moves and (only ever) shrinks what a projection shows so that the box it covered in the picture
// lies centred in `room`: an affine change of the normalised device coordinates.
glm::mat4 fitInto(const hud::PixelBox& covered, const hud::PixelBox& room, int width, int height)
{
    float k = std::min({1.0f, (room.right - room.left) / (covered.right - covered.left),
                        (room.bottom - room.top) / (covered.bottom - covered.top)});
    auto ndcX = [width](float x) { return x / width * 2.0f - 1.0f; };
    auto ndcY = [height](float y) { return 1.0f - y / height * 2.0f; };
    float tx = ndcX(0.5f * (room.left + room.right)) - k * ndcX(0.5f * (covered.left + covered.right));
    float ty = ndcY(0.5f * (room.top + room.bottom)) - k * ndcY(0.5f * (covered.top + covered.bottom));
    return glm::translate(glm::mat4(1.0f), glm::vec3(tx, ty, 0)) * glm::scale(glm::mat4(1.0f), glm::vec3(k, k, 1));
}

glm::mat4 perspective(float fovDeg, float aspect)
{
    return glm::perspective(glm::radians(fovDeg), aspect, 0.1f, 500.0f);
}

// Streaks everything along a direction: the wreck tumbling past the camera.
Image motionBlur(const Image& src, glm::vec2 dir, int taps)
{
    Image out(src.width(), src.height());
    for (int y = 0; y < src.height(); ++y)
        for (int x = 0; x < src.width(); ++x) {
            glm::vec4 sum(0);
            float wsum = 0;
            for (int k = 0; k < taps; ++k) {
                float t = float(k) / (taps - 1) - 0.5f;
                int sx = std::clamp(int(x + dir.x * t), 0, src.width() - 1);
                int sy = std::clamp(int(y + dir.y * t), 0, src.height() - 1);
                float w = 1.0f - std::fabs(t);
                sum += src.at(sx, sy) * w;
                wsum += w;
            }
            out.at(x, y) = sum / wsum;
        }
    return out;
}

void fireball(Image& img, glm::vec2 c, float r, uint32_t seed)
{
    for (int y = std::max(0, int(c.y - 2 * r)); y < std::min(img.height(), int(c.y + 2 * r)); ++y)
        for (int x = std::max(0, int(c.x - 2 * r)); x < std::min(img.width(), int(c.x + 2 * r)); ++x) {
            glm::vec2 d = (glm::vec2(x, y) - c) / r;
            float a = std::atan2(d.y, d.x);
            float n = noise::fbm2(glm::vec2(a * 3.0f, glm::length(d) * 3.0f), 5, 0, seed);
            float l = glm::length(d) / (0.6f + 0.6f * n);
            float heat = std::exp(-l * l * 2.5f);
            glm::vec3 col =
                mixColor(glm::vec3(0.6f, 0.1f, 0.02f), glm::vec3(1.0f, 0.85f, 0.5f), std::min(1.0f, heat * 1.3f));
            img.add(x, y, col * heat * 1.4f);
        }
}

} // namespace

bool gameOver(const std::string& path, const std::string& fontFile)
{
    const std::vector<hud::PixelBox> areas = textAreas(hud::PictureScreen::GameOver, fontFile, width, height);
    if (areas.empty()) return false;
    Image img = backdrop(width, height, {0.6f, 0.15f, 0.05f}, {0.2f, 0.05f, 0.2f}, 401);
    fireball(img, {1050, 380}, 380, 402);
    Image wreck(width, height, glm::vec4(0));
    {
        SoftRenderer r(wreck);
        glm::mat4 view = glm::lookAt(glm::vec3(0, 1.5f, 11), glm::vec3(0, 0.5f, 0), glm::vec3(0, 1, 0));
        r.setCamera(view, perspective(50, float(width) / height));
        r.setLight({0.4f, 0.7f, 0.6f}, {1.5f, 1.0f, 0.7f}, {0.14f, 0.11f, 0.13f});
        r.draw(models::ship(),
               models::T(0.9f, 1.2f, -2.0f) * models::R(-60, models::Y) * models::R(-30, models::Z) *
                   models::R(25, models::X),
               glm::vec3(1.0f, 0.85f, 0.75f));
        r.draw(models::wasteTemplates()[2], models::T(-4.5f, 2.2f, -4) * models::R(50, models::X) *
                                                models::R(30, models::Y) * models::S(0.4f, 0.4f, 0.4f));
        r.draw(models::wasteTemplates()[7],
               models::T(-3.6f, -0.6f, 1) * models::R(70, models::X) * models::S(0.5f, 0.5f, 0.5f));
        r.draw(models::wasteTemplates()[4], models::T(4.5f, -1.2f, -3) * models::R(60, models::Y) *
                                                models::R(20, models::X) * models::S(0.4f, 0.4f, 0.4f));
    }
    // The wreck tumbles past: a long streak behind a still fairly sharp body.
    Image streak = motionBlur(wreck, {120, -30}, 32);
    std::vector<float> drawn(size_t(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            drawn[size_t(y) * width + x] = streak.at(x, y).a;
    if (meets(coveredBox(drawn, width), areas, artClearance)) {
        std::fprintf(stderr, "the game-over wreck runs into the score lines\n");
        return false;
    }
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            glm::vec4 w = wreck.at(x, y), s = streak.at(x, y);
            glm::vec3 c = glm::vec3(img.at(x, y)) * (1.0f - s.a * 0.85f) + glm::vec3(s) * 0.85f;
            c = c * (1.0f - w.a * 0.6f) + glm::vec3(w) * 0.6f;
            img.at(x, y) = glm::vec4(c, 1);
        }
    img = motionBlur(img, {24, -6}, 8);
    // Sparks flying from the wreck.
    noise::Rng rng(403);
    for (int i = 0; i < 160; ++i) {
        glm::vec2 p(rng.range(650, 1600), rng.range(150, 700)),
            d = glm::normalize(glm::vec2(1.0f, -0.25f + rng.range(-0.3f, 0.3f)));
        float len = rng.range(20, 90);
        for (float t = 0; t < len; t += 0.5f)
            img.add(int(p.x + d.x * t), int(p.y + d.y * t), glm::vec3(1.0f, 0.6f, 0.2f) * (1 - t / len) * 0.9f);
    }
    // Darker toward the bottom centre where the score text is written, and dark under it.
    darken(img, {960, 1000}, {900, 260}, 0.85f);
    dimUnderText(img, areas);
    return img.savePng24(path);
}

namespace {

// The ship drawn as large as `room` allows, where it fits; false when it would meet the text.
bool drawPosterShip(Image& img, const hud::PixelBox& room, const std::vector<hud::PixelBox>& areas)
{
    const int w = img.width(), h = img.height();
    glm::mat4 view = glm::lookAt(glm::vec3(-6.5f, 3.2f, 7.5f), glm::vec3(0.5f, -1.0f, 0), glm::vec3(0, 1, 0));
    const Model& ship = models::ship();
    glm::mat4 m = models::T(0.5f, -1.2f, 0) * models::R(-20, models::Y) * models::R(-12, models::Z);
    auto drawShip = [&](Image& into, const glm::mat4& fit) {
        SoftRenderer r(into);
        r.setCamera(view, fit * perspective(36, float(w) / h));
        r.setLight({-0.3f, 0.8f, 0.6f}, {1.2f, 1.15f, 1.05f}, {0.08f, 0.09f, 0.13f});
        r.draw(ship, m);
        r.draw(models::spotlights(), m);
        r.draw(models::shipWindow(), m);
        return coveredBox(r.coverage(), w);
    };
    // Drawn once to see where it falls, then again moved (and if need be shrunk) into its room.
    Image probe(w, h, glm::vec4(0));
    const hud::PixelBox natural = drawShip(probe, glm::mat4(1.0f));
    return !meets(drawShip(img, fitInto(natural, room, w, h)), areas, artClearance - 1.0f);
}

// The title as large as its room allows (up to 160 pixels), its subtitle under it; `place` is
// where in the room's free height it goes (0 at the top, 1 at the bottom). False when it would
// meet the text.
bool drawPosterTitle(Image& img, const std::string& fontFile, const hud::PixelBox& room, float place,
                     const std::vector<hud::PixelBox>& areas)
{
    TextPainter text(fontFile);
    const char* title = "QUENDRA";
    const char* subtitle = "CLEAN UP THE ORBIT";
    const glm::vec3 white(1.0f), glow(0.25f, 0.55f, 1.0f), pale(0.75f, 0.85f, 1.0f);
    int size = 160;
    auto titleBox = [&](int px, float centre, float baseline) {
        // The glow reaches 4 blur radii past the letters; the subtitle hangs below the baseline.
        const float reach = 4.0f * std::max(4, px / 10);
        const float w = float(std::max(text.measure(title, px), text.measure(subtitle, px * 44 / 160)));
        return hud::PixelBox{centre - w / 2 - reach, baseline - px * 0.75f - reach, centre + w / 2 + reach,
                             baseline + px * 75 / 160 + reach};
    };
    const float centre = 0.5f * (room.left + room.right);
    while (size > 40) {
        hud::PixelBox b = titleBox(size, centre, 0);
        if (b.right - b.left <= room.right - room.left && b.bottom - b.top <= room.bottom - room.top) break;
        --size;
    }
    // Centred across its room.
    const hud::PixelBox unplaced = titleBox(size, centre, 0);
    const float baseline =
        room.top + place * (room.bottom - room.top - (unplaced.bottom - unplaced.top)) - unplaced.top;
    if (meets(titleBox(size, centre, baseline), areas, artClearance - 1.0f)) return false;
    text.drawGlowing(img, title, int(centre), int(baseline), size, white, glow, 1);
    text.draw(img, subtitle, int(centre), int(baseline + size * 75 / 160), size * 44 / 160, pale, 1);
    return true;
}

} // namespace

bool helpPoster(const std::string& path, const std::string& fontFile)
{
    // The help texts go top left and lower right, at every window size: the ship takes the
    // lower left and the title the upper right of what they leave.
    const std::vector<hud::PixelBox> areas = textAreas(hud::PictureScreen::Help, fontFile, width, height);
    if (areas.empty()) return false;
    Image img = backdrop(width, height, {0.1f, 0.25f, 0.55f}, {0.35f, 0.08f, 0.4f}, 411);
    const hud::PixelBox shipRoom =
        clearOf({artClearance, height * 0.3f, width * 0.65f, height - artClearance}, areas, artClearance);
    const hud::PixelBox titleRoom =
        clearOf({width * 0.4f, artClearance, width - artClearance, height * 0.6f}, areas, artClearance);
    if (!drawPosterShip(img, shipRoom, areas)) {
        std::fprintf(stderr, "the help poster's ship runs into the help texts\n");
        return false;
    }
    dimUnderText(img, areas);
    // A little above the middle of its room.
    if (!drawPosterTitle(img, fontFile, titleRoom, 0.4f, areas)) {
        std::fprintf(stderr, "the help poster's title runs into the help texts\n");
        return false;
    }
    return img.savePng24(path);
}

bool narrowHelpPoster(const std::string& path, const std::string& fontFile)
{
    // In a window as wide as it is tall the help texts fill most of it: the key list the top left,
    // the mouse lines most of the width below. Title and ship share the column right of the key
    // list, the title on top.
    const int side = narrowSide;
    const std::vector<hud::PixelBox> areas = textAreas(hud::PictureScreen::NarrowHelp, fontFile, side, side);
    if (areas.empty()) return false;
    Image img = backdrop(side, side, {0.1f, 0.25f, 0.55f}, {0.35f, 0.08f, 0.4f}, 412);
    const hud::PixelBox column =
        clearOf({side * 0.5f, artClearance, side - artClearance, side * 0.6f}, areas, artClearance);
    const float titleShare = 0.3f;
    const float split = column.top + titleShare * (column.bottom - column.top);
    if (!drawPosterShip(img, {column.left, split + artClearance, column.right, column.bottom}, areas)) {
        std::fprintf(stderr, "the narrow help poster's ship runs into the help texts\n");
        return false;
    }
    dimUnderText(img, areas);
    if (!drawPosterTitle(img, fontFile, {column.left, column.top, column.right, split}, 0.5f, areas)) {
        std::fprintf(stderr, "the narrow help poster's title runs into the help texts\n");
        return false;
    }
    return img.savePng24(path);
}

bool spaceWasteInfo(const std::string& path, const std::string& fontFile)
{
    Image img = backdrop(width, height, {0.05f, 0.15f, 0.35f}, {0.1f, 0.1f, 0.2f}, 421);
    // The Earth's limb on the left with its atmosphere.
    glm::vec2 earth(-420, 1350);
    float radius = 1250;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            float d = glm::length(glm::vec2(x, y) - earth) - radius;
            if (d < 0) {
                glm::vec2 p = glm::vec2(x, y) / 220.0f;
                float land = noise::fbm2(p, 6, 0, 422), cloud = noise::fbm2(p * 1.7f + 9.0f, 6, 0, 423);
                glm::vec3 c = land > 0.55f ? glm::vec3(0.16f, 0.22f, 0.1f) : glm::vec3(0.03f, 0.09f, 0.25f);
                c = mixColor(c, glm::vec3(0.85f), smoothstep01(0.5f, 0.75f, cloud));
                float shade = smoothstep01(-700, 0, d) * 0.5f + 0.5f * smoothstep01(-1250, -200, d);
                img.at(x, y) = glm::vec4(c * (0.25f + 0.75f * shade), 1);
            }
            float atm = std::exp(-std::fabs(d) / 28.0f) * (d > 0 ? 1.0f : 0.6f);
            img.add(x, y, glm::vec3(0.25f, 0.55f, 1.0f) * atm * 0.9f);
        }
    // The game writes nothing over this picture; its own lettering stands on a panel on the right,
    // and the drawings keep out of it.
    const hud::PixelBox lettering{infoTextLeft - artClearance, 0, float(width), float(height)};
    {
        SoftRenderer r(img);
        glm::mat4 view = glm::lookAt(glm::vec3(0, 0, 30), glm::vec3(0), glm::vec3(0, 1, 0));
        r.setCamera(view, perspective(50, float(width) / height));
        r.setLight({0.6f, 0.5f, 0.6f}, {1.2f, 1.15f, 1.1f}, {0.08f, 0.09f, 0.12f});
        const std::vector<Model>& waste = models::wasteTemplates();
        noise::Rng rng(424);
        for (int i = 0; i < 16; ++i) {
            const Model& w = waste[size_t(i) % waste.size()];
            glm::vec3 p(rng.range(-22, -4), rng.range(-10, 10), rng.range(-25, 5));
            float s = 0.35f + 0.3f * rng.uniform();
            r.draw(w, models::T(p.x, p.y, p.z) *
                          models::R(rng.range(0, 360), glm::normalize(glm::vec3(rng.uniform(), rng.uniform(), 0.3f))) *
                          models::S(s, s, s));
        }
        if (meets(coveredBox(r.coverage(), width), {lettering}, 0.0f)) {
            std::fprintf(stderr, "the information picture's drawings run into its lettering\n");
            return false;
        }
    }
    // Facts on the right, on a dark panel.
    darken(img, {1420, 540}, {700, 600}, 0.6f);
    TextPainter text(fontFile);
    int x = int(infoTextLeft), y = 150;
    text.drawGlowing(img, "SPACE WASTE", x, y, 92, glm::vec3(1.0f), glm::vec3(1.0f, 0.45f, 0.1f));
    y += 90;
    const char* facts[] = {
        "More than 36,000 pieces of debris larger",
        "than 10 cm are tracked in orbit around Earth.",
        "",
        "About one million more measure 1 to 10 cm,",
        "and over 130 million are smaller than that.",
        "",
        "In low orbit they travel at about 7.5 km/s:",
        "about ten times faster than a rifle bullet.",
        "",
        "In 2009 the satellites Iridium 33 and Kosmos 2251",
        "collided and left over 2,000 tracked fragments.",
        "",
        "The ISS has steered out of the way of debris",
        "more than 30 times since 1999.",
        "",
        "Too many collisions could start a chain reaction",
        "(the Kessler syndrome) closing whole orbits.",
    };
    for (const char* line : facts) {
        if (*line) text.draw(img, line, x, y, 34, glm::vec3(0.92f, 0.95f, 1.0f));
        y += *line ? 44 : 22;
    }
    text.draw(img, "Fly out, collect it, bring the orbit back.", x, y + 40, 36, glm::vec3(1.0f, 0.75f, 0.3f));
    text.draw(img, "Press F4 to return", 1880, 1050, 28, glm::vec3(0.7f), 2);
    return img.saveJpeg(path, 90);
}

bool lensColor(const std::string& path)
{
    const int w = 256, h = 8;
    Image img(w, h);
    for (int x = 0; x < w; ++x) {
        float u = (x + 0.5f) / w;
        // Warm core, a violet-blue middle and a thin rainbow fringe toward the end, fading out.
        glm::vec3 c;
        if (u < 0.25f)
            c = mixColor(glm::vec3(1.0f, 0.85f, 0.6f), glm::vec3(1.0f, 0.45f, 0.2f), u / 0.25f);
        else if (u < 0.5f)
            c = mixColor(glm::vec3(1.0f, 0.45f, 0.2f), glm::vec3(0.55f, 0.3f, 1.0f), (u - 0.25f) / 0.25f);
        else if (u < 0.75f)
            c = mixColor(glm::vec3(0.55f, 0.3f, 1.0f), glm::vec3(0.2f, 0.8f, 1.0f), (u - 0.5f) / 0.25f);
        else
            c = mixColor(glm::vec3(0.2f, 0.8f, 1.0f), glm::vec3(0.3f, 1.0f, 0.4f), (u - 0.75f) / 0.25f);
        float strength = 0.35f + 0.65f * (1.0f - smoothstep01(0.85f, 1.0f, u));
        c *= strength;
        // Red and blue swapped; the alpha (unused by the game's RGB texture) carries the strength, and
        // keeps the file a true 32-bit PNG (FreeImage drops an all-opaque alpha channel).
        for (int y = 0; y < h; ++y)
            img.at(x, y) = glm::vec4(c.b, c.g, c.r, strength);
    }
    return img.savePng32(path);
}

} // namespace screens
