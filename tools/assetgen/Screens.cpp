#include "Screens.h"

#include "Image.h"
#include "Models.h"
#include "Noise.h"
#include "SoftRenderer.h"
#include "TextPainter.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace screens {
namespace {

// A flat space backdrop: nebula clouds and stars, tinted by `tint`.
Image backdrop(glm::vec3 tintA, glm::vec3 tintB, uint32_t seed)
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
            glm::vec3 c = glm::mix(glm::mix(g(gx, gy), g(gx + 1, gy), fx), glm::mix(g(gx, gy + 1), g(gx + 1, gy + 1), fx), fy);
            img.at(x, y) = glm::vec4(c, 1);
        }
    noise::Rng rng(seed + 3);
    for (int i = 0; i < 2600; ++i) {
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
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            glm::vec2 d = (glm::vec2(x, y) - centre) / radius;
            float k = 1.0f - amount * std::exp(-glm::dot(d, d));
            img.at(x, y) = glm::vec4(glm::vec3(img.at(x, y)) * k, 1);
        }
}

glm::mat4 perspective(float fovDeg) { return glm::perspective(glm::radians(fovDeg), float(width) / height, 0.1f, 500.0f); }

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
    for (int y = std::max(0, int(c.y - 2 * r)); y < std::min(height, int(c.y + 2 * r)); ++y)
        for (int x = std::max(0, int(c.x - 2 * r)); x < std::min(width, int(c.x + 2 * r)); ++x) {
            glm::vec2 d = (glm::vec2(x, y) - c) / r;
            float a = std::atan2(d.y, d.x);
            float n = noise::fbm2(glm::vec2(a * 3.0f, glm::length(d) * 3.0f), 5, 0, seed);
            float l = glm::length(d) / (0.6f + 0.6f * n);
            float heat = std::exp(-l * l * 2.5f);
            glm::vec3 col = mixColor(glm::vec3(0.6f, 0.1f, 0.02f), glm::vec3(1.0f, 0.85f, 0.5f), std::min(1.0f, heat * 1.3f));
            img.add(x, y, col * heat * 1.4f);
        }
}

} // namespace

bool gameOver(const std::string& path)
{
    Image img = backdrop({0.6f, 0.15f, 0.05f}, {0.2f, 0.05f, 0.2f}, 401);
    fireball(img, {1050, 380}, 380, 402);
    Image wreck(width, height, glm::vec4(0));
    {
        SoftRenderer r(wreck);
        glm::mat4 view = glm::lookAt(glm::vec3(0, 1.5f, 11), glm::vec3(0, 0.5f, 0), glm::vec3(0, 1, 0));
        r.setCamera(view, perspective(50));
        r.setLight({0.4f, 0.7f, 0.6f}, {1.5f, 1.0f, 0.7f}, {0.14f, 0.11f, 0.13f});
        r.draw(models::ship(), models::T(0.9f, 1.2f, -2.0f) * models::R(-60, models::Y) * models::R(-30, models::Z) *
                                    models::R(25, models::X),
               glm::vec3(1.0f, 0.85f, 0.75f));
        r.draw(models::wasteTemplates()[2],
               models::T(-4.5f, 2.2f, -4) * models::R(50, models::X) * models::R(30, models::Y) * models::S(0.4f, 0.4f, 0.4f));
        r.draw(models::wasteTemplates()[7], models::T(-3.6f, -0.6f, 1) * models::R(70, models::X) * models::S(0.5f, 0.5f, 0.5f));
        r.draw(models::wasteTemplates()[4], models::T(4.5f, -1.2f, -3) * models::R(60, models::Y) * models::R(20, models::X) *
                                                models::S(0.4f, 0.4f, 0.4f));
    }
    // The wreck tumbles past: a long streak behind a still fairly sharp body.
    Image streak = motionBlur(wreck, {120, -30}, 32);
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
        glm::vec2 p(rng.range(650, 1600), rng.range(150, 700)), d = glm::normalize(glm::vec2(1.0f, -0.25f + rng.range(-0.3f, 0.3f)));
        float len = rng.range(20, 90);
        for (float t = 0; t < len; t += 0.5f)
            img.add(int(p.x + d.x * t), int(p.y + d.y * t), glm::vec3(1.0f, 0.6f, 0.2f) * (1 - t / len) * 0.9f);
    }
    // Darker toward the bottom centre where the score text is written.
    darken(img, {960, 1000}, {900, 260}, 0.85f);
    return img.savePng24(path);
}

bool helpPoster(const std::string& path, const std::string& fontFile)
{
    Image img = backdrop({0.1f, 0.25f, 0.55f}, {0.35f, 0.08f, 0.4f}, 411);
    {
        SoftRenderer r(img);
        glm::mat4 view = glm::lookAt(glm::vec3(-6.5f, 3.2f, 7.5f), glm::vec3(0.5f, -1.0f, 0), glm::vec3(0, 1, 0));
        // Shift the picture so the ship sits in the lower left, clear of both help texts.
        glm::mat4 shift = glm::translate(glm::mat4(1.0f), glm::vec3(-0.38f, -0.32f, 0));
        r.setCamera(view, shift * perspective(36));
        r.setLight({-0.3f, 0.8f, 0.6f}, {1.2f, 1.15f, 1.05f}, {0.08f, 0.09f, 0.13f});
        const Model& ship = models::ship();
        glm::mat4 m = models::T(0.5f, -1.2f, 0) * models::R(-20, models::Y) * models::R(-12, models::Z);
        r.draw(ship, m);
        r.draw(models::spotlights(), m);
        r.draw(models::shipWindow(), m);
    }
    // The help texts go top left and lower right: keep those calm and dark.
    darken(img, {250, 180}, {900, 330}, 0.75f);
    darken(img, {1600, 760}, {750, 330}, 0.7f);
    TextPainter text(fontFile);
    text.drawGlowing(img, "QUENDRA", 1420, 230, 160, glm::vec3(1.0f), glm::vec3(0.25f, 0.55f, 1.0f), 1);
    text.draw(img, "CLEAN UP THE ORBIT", 1420, 305, 44, glm::vec3(0.75f, 0.85f, 1.0f), 1);
    return img.savePng24(path);
}

bool spaceWasteInfo(const std::string& path, const std::string& fontFile)
{
    Image img = backdrop({0.05f, 0.15f, 0.35f}, {0.1f, 0.1f, 0.2f}, 421);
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
    {
        SoftRenderer r(img);
        glm::mat4 view = glm::lookAt(glm::vec3(0, 0, 30), glm::vec3(0), glm::vec3(0, 1, 0));
        r.setCamera(view, perspective(50));
        r.setLight({0.6f, 0.5f, 0.6f}, {1.2f, 1.15f, 1.1f}, {0.08f, 0.09f, 0.12f});
        const std::vector<Model>& waste = models::wasteTemplates();
        noise::Rng rng(424);
        for (int i = 0; i < 16; ++i) {
            const Model& w = waste[size_t(i) % waste.size()];
            glm::vec3 p(rng.range(-22, -4), rng.range(-10, 10), rng.range(-25, 5));
            float s = 0.35f + 0.3f * rng.uniform();
            r.draw(w, models::T(p.x, p.y, p.z) * models::R(rng.range(0, 360), glm::normalize(glm::vec3(rng.uniform(), rng.uniform(), 0.3f))) *
                          models::S(s, s, s));
        }
    }
    // Facts on the right, on a dark panel.
    darken(img, {1420, 540}, {700, 600}, 0.6f);
    TextPainter text(fontFile);
    int x = 1000, y = 150;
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
        if (u < 0.25f) c = mixColor(glm::vec3(1.0f, 0.85f, 0.6f), glm::vec3(1.0f, 0.45f, 0.2f), u / 0.25f);
        else if (u < 0.5f) c = mixColor(glm::vec3(1.0f, 0.45f, 0.2f), glm::vec3(0.55f, 0.3f, 1.0f), (u - 0.25f) / 0.25f);
        else if (u < 0.75f) c = mixColor(glm::vec3(0.55f, 0.3f, 1.0f), glm::vec3(0.2f, 0.8f, 1.0f), (u - 0.5f) / 0.25f);
        else c = mixColor(glm::vec3(0.2f, 0.8f, 1.0f), glm::vec3(0.3f, 1.0f, 0.4f), (u - 0.75f) / 0.25f);
        float strength = 0.35f + 0.65f * (1.0f - smoothstep01(0.85f, 1.0f, u));
        c *= strength;
        // Red and blue swapped; the alpha (unused by the game's RGB texture) carries the strength, and
        // keeps the file a true 32-bit PNG (FreeImage drops an all-opaque alpha channel).
        for (int y = 0; y < h; ++y) img.at(x, y) = glm::vec4(c.b, c.g, c.r, strength);
    }
    return img.savePng32(path);
}

} // namespace screens
