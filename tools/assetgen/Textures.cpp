// SPDX-License-Identifier: GPL-3.0-or-later
#include "Textures.h"

#include "Noise.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace textures {
namespace {
// Paints square textures in memory from noise, simple shapes and seeded random choices. Each
// function lays down a base colour and adds details over it, and several finish with addGrime() so
// that the dirt covers everything. greeble() starts from a panels() image and instruments() from a
// noisy() one. Layers use different offsets from the same seed to keep their noise patterns apart,
// and wrap() carries details that cross a border to the opposite side.
constexpr float tau = 6.2831853f;

// The % operator keeps the sign of v, so a second step is needed: wrap(-1, 512) gives 511. n must
// be positive.
int wrap(int v, int n) { return ((v % n) + n) % n; }

// Dark groove with a lit upper lip: the panel-line look.
void groove(Image& img, int x0, int y0, int x1, int y1, bool vertical)
{
    // The width serves as the limit on both axes, so the image must be square.
    int n = img.width();
    // One call draws a single line: at x0 when vertical, at y0 when horizontal. Outlining a whole
    // rectangle takes four calls, as the hatch in panels() shows.
    if (vertical) {
        for (int y = y0; y < y1; ++y) {
            img.blend(wrap(x0, n), wrap(y, n), glm::vec3(0.05f), 0.85f);
            img.blend(wrap(x0 + 1, n), wrap(y, n), glm::vec3(0.1f), 0.6f);
            img.blend(wrap(x0 + 2, n), wrap(y, n), glm::vec3(1.0f), 0.18f);
        }
    } else {
        for (int x = x0; x < x1; ++x) {
            img.blend(wrap(x, n), wrap(y0, n), glm::vec3(0.05f), 0.85f);
            img.blend(wrap(x, n), wrap(y0 + 1, n), glm::vec3(0.1f), 0.6f);
            // The highlight lies one row above the groove, so it falls on the neighbouring panel,
            // or on the bottom row when y0 is 0.
            img.blend(wrap(x, n), wrap(y0 - 1, n), glm::vec3(1.0f), 0.18f);
        }
    }
    (void)y1;
}

void rivet(Image& img, int cx, int cy, float r)
{
    int n = img.width();
    for (int y = int(-r - 1); y <= int(r + 1); ++y)
        for (int x = int(-r - 1); x <= int(r + 1); ++x) {
            float d = std::sqrt(float(x * x + y * y));
            if (d > r + 0.5f) continue;
            // Coverage fades from 1 to 0 over the last pixel of the radius, which softens the
            // outline.
            float a = std::clamp(r + 0.5f - d, 0.0f, 1.0f);
            // Lights the rivet from the upper left: with r = 1.3 the pixel at (-1, 0) gets about
            // 0.76 and the one at (1, 0) about 0.24.
            float light = 0.5f + 0.5f * (-(x + y) / (r * 1.5f + 0.001f));
            img.blend(wrap(cx + x, n), wrap(cy + y, n), glm::vec3(0.25f + 0.6f * light), a * 0.8f);
        }
}
} // namespace

void addGrime(Image& img, float amount, int period, uint32_t seed)
{
    int n = img.width();
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Scales the image to span exactly period noise units, matching the period handed to
            // the noise below.
            glm::vec2 p = glm::vec2(x, y) * (float(period) / n);
            float g = noise::fbm2(p, 5, period, seed);
            // Streaks: stretched noise running down the surface.
            float s = noise::fbm2(glm::vec2(p.x * 4.0f, p.y * 0.5f), 3, 0, seed + 7);
            // Patches start where g passes 0.45 and streaks where s passes 0.55. With g = 0.65 and
            // no streak, dirt is 0.44 * 0.7, about 0.31.
            float dirt = std::clamp((g - 0.45f) * 2.2f, 0.0f, 1.0f) * 0.7f + std::clamp(s - 0.55f, 0.0f, 1.0f);
            glm::vec4& c = img.at(x, y);
            float k = 1.0f - amount * dirt;
            // The warm factor applies to every pixel, even where dirt is 0, so each call shifts
            // the whole image slightly towards yellow. Alpha is kept.
            c = glm::vec4(glm::vec3(c) * k * glm::vec3(1.0f, 0.97f, 0.92f) + glm::vec3(0.02f) * dirt * amount, c.a);
        }
}

// The layout, tints, hatches and scratches all draw from one generator in this order, so an extra
// draw at any point changes everything random that follows it.
Image panels(int size, const PanelStyle& st, uint32_t seed)
{
    Image img(size, size, glm::vec4(st.base, 1));
    noise::Rng rng(seed);
    // Integer division: if size is not a multiple of st.cells, a strip at the right and bottom
    // belongs to no panel and keeps the plain base colour. st.cells must not be 0.
    int cell = size / st.cells;
    // Each cell is one panel, or split in two or four; neighbours get different tints.
    struct Rect {
        int x0, y0, x1, y1;
    };
    // x1 and y1 are exclusive, so neighbouring panels share a border value without overlapping.
    std::vector<Rect> rects;
    for (int cy = 0; cy < st.cells; ++cy)
        for (int cx = 0; cx < st.cells; ++cx) {
            int x0 = cx * cell, y0 = cy * cell;
            int kind = rng.below(5);
            if (kind == 0) {
                rects.push_back({x0, y0, x0 + cell / 2, y0 + cell});
                rects.push_back({x0 + cell / 2, y0, x0 + cell, y0 + cell});
            } else if (kind == 1) {
                rects.push_back({x0, y0, x0 + cell, y0 + cell / 3});
                rects.push_back({x0, y0 + cell / 3, x0 + cell, y0 + cell});
            } else if (kind == 2) {
                // Bit 0 of i picks the column and bit 1 the row: with a cell of 256, i = 2 covers
                // x from 0 to 128 and y from 128 to 256 within the cell.
                for (int i = 0; i < 4; ++i)
                    rects.push_back({x0 + (i & 1) * cell / 2, y0 + (i >> 1) * cell / 2, x0 + (i & 1 ? cell : cell / 2),
                                     y0 + (i >> 1 ? cell : cell / 2)});
            } else {
                rects.push_back({x0, y0, x0 + cell, y0 + cell});
            }
        }
    for (auto& r : rects) {
        // Panels differ mostly in brightness, a little in hue.
        glm::vec3 tint = st.base * (1.0f + rng.range(-1.0f, 1.0f) * st.tintSpread.r * 1.5f) +
                         (glm::vec3(rng.uniform(), rng.uniform(), rng.uniform()) - 0.5f) * st.tintSpread * 0.4f;
        float shade = rng.range(-0.03f, 0.03f);
        for (int y = r.y0; y < r.y1; ++y)
            for (int x = r.x0; x < r.x1; ++x) {
                // A soft darkening toward panel edges makes the plates read as separate pieces.
                float ex = std::min(x - r.x0, r.x1 - 1 - x), ey = std::min(y - r.y0, r.y1 - 1 - y);
                // The border pixel is 12% darker; five pixels further in, the loss is down to
                // about 4%.
                float edge = 1.0f - 0.12f * std::exp(-std::min(ex, ey) / 5.0f);
                img.at(x, y) = glm::vec4((tint + shade) * edge, 1);
            }
    }
    // Fine surface noise.
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Taking off 0.5 centres the noise, so it both lightens and darkens without shifting
            // the average much.
            float f = noise::fbm2(glm::vec2(x, y) * (64.0f / size), 3, 64, seed + 3) - 0.5f;
            img.at(x, y) += glm::vec4(glm::vec3(f * 0.06f), 0);
        }
    // Grooves wait until every panel is filled, because their highlights reach into neighbouring
    // panels and a later fill would erase them.
    for (auto& r : rects) {
        // These two calls mark only the left and top edges; the right and bottom ones come from
        // the next panels, or by wrapping from the first.
        groove(img, r.x0, r.y0, r.x1, r.y1, true);
        groove(img, r.x0, r.y0, r.x1, r.y1, false);
        if (st.rivets > 0 && (r.x1 - r.x0) > 24 && (r.y1 - r.y0) > 24) {
            // Spacing grows with the texture: 25 pixels at size 1024, but never below 10.
            int step = std::max(10, size / 40);
            for (int x = r.x0 + 6; x < r.x1 - 4; x += step)
                rivet(img, x, r.y0 + 5, 1.3f), rivet(img, x, r.y1 - 5, 1.3f);
            // The side columns start one step further in, so they do not double the rivets of the
            // top and bottom rows near the corners.
            for (int y = r.y0 + 6 + step; y < r.y1 - 4 - step; y += step)
                rivet(img, r.x0 + 5, y, 1.3f), rivet(img, r.x1 - 5, y, 1.3f);
        }
        // Now and then a hatch or a vent grille on a panel.
        int feature = rng.below(7);
        int w = r.x1 - r.x0, h = r.y1 - r.y0;
        if (feature == 0 && w > 40 && h > 40) {
            int vx = r.x0 + w / 4, vy = r.y0 + h / 3, vw = w / 2, vh = h / 3;
            // Dark slats two pixels high, repeated every four pixels.
            for (int y = vy; y < vy + vh; y += 4)
                img.fillRect(vx, y, vx + vw, y + 2, glm::vec3(0.08f), 0.8f);
        } else if (feature == 1 && w > 40 && h > 40) {
            int hx = r.x0 + w / 5, hy = r.y0 + h / 5;
            groove(img, hx, hy, r.x1 - w / 5, r.y1 - h / 5, true);
            groove(img, hx, hy, r.x1 - w / 5, r.y1 - h / 5, false);
            // The first two grooves made the hatch's left and top; moving the start to the far
            // side gives its right and bottom.
            groove(img, r.x1 - w / 5, hy, r.x1 - w / 5, r.y1 - h / 5, true);
            groove(img, hx, r.y1 - h / 5, r.x1 - w / 5, r.y1 - h / 5, false);
        }
    }
    // Scratches.
    int scratches = size / 8;
    for (int i = 0; i < scratches; ++i) {
        float x = rng.range(0, size), y = rng.range(0, size), a = rng.range(0, tau), len = rng.range(4, size / 10.0f);
        // Steps shorter than a pixel leave no gaps in the line. Some pixels are blended twice and
        // come out a little brighter.
        for (float t = 0; t < len; t += 0.7f)
            img.blend(wrap(int(x + std::cos(a) * t), size), wrap(int(y + std::sin(a) * t), size), glm::vec3(0.9f),
                      0.15f);
    }
    if (st.rust > 0 || st.scorch > 0) {
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                glm::vec2 p = glm::vec2(x, y) * (8.0f / size);
                float r = noise::fbm2(p, 5, 8, seed + 11);
                // More rust lowers the noise threshold as well as raising the strength: it starts
                // at 0.62 - 0.125 = 0.495 for st.rust = 0.5 and at 0.37 for 1.
                float rust = std::clamp((r - (0.62f - 0.25f * st.rust)) * 5.0f, 0.0f, 1.0f) * st.rust;
                // Coordinates and period are both multiplied by 8, so this finer noise still fits
                // the image width.
                glm::vec3 rc = mixColor(glm::vec3(0.45f, 0.22f, 0.08f), glm::vec3(0.25f, 0.12f, 0.05f),
                                        noise::value2(p * 8.0f, 64, seed + 12));
                glm::vec4& c = img.at(x, y);
                c = glm::vec4(mixColor(glm::vec3(c), rc, rust), 1);
                float s = noise::fbm2(p * 0.5f, 4, 4, seed + 13);
                // Full burn leaves 20% of the colour. It works on the rusted result, so rust is
                // scorched too.
                float burn = std::clamp((s - 0.5f) * 3.0f, 0.0f, 1.0f) * st.scorch;
                c = glm::vec4(glm::vec3(c) * (1.0f - 0.8f * burn), 1);
            }
    }
    addGrime(img, st.grime, 4, seed + 5);
    return img;
}

Image greeble(int size, glm::vec3 base, uint32_t seed)
{
    textures::PanelStyle st;
    st.base = base;
    st.tintSpread = glm::vec3(0.03f);
    st.cells = 4;
    st.grime = 0.5f;
    Image img = panels(size, st, seed);
    // A separate generator, so the ribs do not depend on how many random numbers panels() used.
    noise::Rng rng(seed + 99);
    // Ribs and pipes across the plates.
    for (int i = 0; i < 6; ++i) {
        int y = rng.below(size), hgt = 3 + rng.below(5);
        for (int x = 0; x < size; ++x)
            for (int k = 0; k < hgt; ++k) {
                // A half sine across the height makes the rib look round: with three rows the
                // brightness is 0.8, 1.0, 0.8.
                float l = 0.6f + 0.4f * std::sin(3.14159f * (k + 0.5f) / hgt);
                img.blend(x, wrap(y + k, size), base * 1.4f * l, 0.9f);
            }
    }
    return img;
}

Image nozzle(int size, glm::vec3 hot)
{
    Image img(size, size);
    float c = size * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // r is 1 at the middle of each side and about 1.41 in the corners, so the corners
            // count as rim.
            float r = std::hypot(x + 0.5f - c, y + 0.5f - c) / c;
            float a = std::atan2(y - c, x - c);
            glm::vec3 col;
            if (r > 0.86f)
                col = glm::vec3(0.18f, 0.18f, 0.2f) * (0.8f + 0.2f * std::sin(a * 24.0f)); // rim petals
            else if (r > 0.78f)
                col = glm::vec3(0.05f);
            else {
                // Hot core: near white in the middle, fading to the engine colour.
                float t = r / 0.78f;
                col = mixColor(glm::vec3(1.0f), hot, smoothstep01(0.0f, 0.9f, t));
                col *= 1.0f - 0.35f * smoothstep01(0.6f, 1.0f, t);
                // Adding t to the angle bends twelve faint rays into a swirl.
                col += glm::vec3(0.05f) * std::sin(a * 12.0f + t * 20.0f);
            }
            img.at(x, y) = glm::vec4(col, 1);
        }
    return img;
}

Image hazard(int size, glm::vec3 a, glm::vec3 b, float grime, uint32_t seed)
{
    Image img(size, size);
    // size must be at least 8, or the stripe width becomes 0 and the division below fails.
    int stripe = size / 8;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // x + y is constant along a diagonal. At size 512 a stripe is 64 wide and the colours
            // repeat every 128, so the pattern meets itself at the borders.
            bool first = ((x + y) / stripe) % 2 == 0;
            img.at(x, y) = glm::vec4(first ? a : b, 1);
        }
    // Paint wear: chipped to bare metal where the noise is high.
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float n = noise::fbm2(glm::vec2(x, y) * (16.0f / size), 5, 16, seed);
            if (n > 0.66f) img.at(x, y) = glm::vec4(glm::vec3(0.55f, 0.55f, 0.57f) * (0.8f + 0.4f * (n - 0.66f)), 1);
        }
    addGrime(img, grime, 4, seed + 1);
    return img;
}

Image solarCells(int size, uint32_t seed)
{
    Image img(size, size);
    int cell = size / 8;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            int cx = x % cell, cy = y % cell;
            // Hashing the cell's indices rather than the pixel's gives the whole cell one shade.
            uint32_t h = noise::hash(x / cell, y / cell, seed);
            float v = noise::unit(h) * 0.06f;
            glm::vec3 col(0.05f + v, 0.09f + v, 0.28f + 2 * v);
            // Diagonal sheen across the cells and thin fingers.
            col += glm::vec3(0.05f, 0.07f, 0.12f) * (0.5f + 0.5f * std::sin((x + y) * 0.02f));
            // Draws a finger every eighth of a cell, which needs a cell of at least 8 pixels and
            // so a size of at least 64.
            if (cx % (cell / 8) == 0) col = mixColor(col, glm::vec3(0.5f, 0.55f, 0.6f), 0.35f);
            if (cx < 2 || cy < 2) col = glm::vec3(0.75f, 0.77f, 0.8f);
            // Cut corners of the cells.
            int cc = std::min(std::min(cx, cell - cx), std::min(cy, cell - cy));
            // Both coordinates must be near a cell edge, so only the corners turn pale and the
            // sides keep their colour.
            if ((cx < 6 || cell - cx < 6) && (cy < 6 || cell - cy < 6) && cc < 6) col = glm::vec3(0.8f);
            // A few cracked cells.
            if ((h & 15u) == 0) col *= 0.55f + 0.45f * noise::value2(glm::vec2(x, y) * 0.2f, 0, h);
            img.at(x, y) = glm::vec4(col, 1);
        }
    addGrime(img, 0.25f, 4, seed + 1);
    return img;
}

Image heatTiles(int size, uint32_t seed)
{
    Image img(size, size);
    int tile = size / 8;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            int row = y / tile;
            // Odd rows are shifted by half a tile, as in brickwork.
            int xs = x + (row % 2) * tile / 2;
            // Wrapping joins the halves of a tile cut by the border: at size 512, row 1, x = 500
            // shifts to 532 and wraps to 20, which is tile 0, the same as for x = 0.
            int tx = wrap(xs, size) / tile;
            uint32_t h = noise::hash(tx, row, seed);
            float v = 0.08f + noise::unit(h) * 0.07f;
            glm::vec3 col(v, v * 0.98f, v * 0.95f);
            int cx = wrap(xs, size) % tile, cy = y % tile;
            if (cx < 2 || cy < 2) col = glm::vec3(0.35f, 0.33f, 0.3f);
            img.at(x, y) = glm::vec4(col, 1);
        }
    // Scorch: brown and white-ish ablation streaks.
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Doubling x and halving y stretches the noise into streaks that run down the image.
            float n = noise::fbm2(glm::vec2(x * 2.0f, y * 0.5f) * (8.0f / size), 5, 8, seed + 3);
            glm::vec4& c = img.at(x, y);
            c = glm::vec4(
                mixColor(glm::vec3(c), glm::vec3(0.42f, 0.3f, 0.2f), std::clamp((n - 0.55f) * 3.0f, 0.0f, 0.7f)), 1);
        }
    addGrime(img, 0.3f, 4, seed + 1);
    return img;
}

Image noisy(int size, glm::vec3 c, float amount, uint32_t seed)
{
    Image img(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float n = noise::fbm2(glm::vec2(x, y) * (16.0f / size), 4, 16, seed) - 0.5f;
            // amount is the full swing: with 0.3, noise of 0.5 above the middle brightens the
            // colour by 15%.
            img.at(x, y) = glm::vec4(c * (1.0f + amount * n), 1);
        }
    return img;
}

Image glow(int size, glm::vec3 c, float veins, uint32_t seed)
{
    Image img(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            glm::vec2 p = glm::vec2(x, y) * (6.0f / size);
            float d = noise::cell2(p, 6, seed);
            float n = noise::fbm2(p, 4, 6, seed + 1);
            // Veins follow the lines where the noise crosses 0.5; at a distance of 0.1 only about
            // 5% of their strength remains.
            float vein = std::exp(-std::fabs(n - 0.5f) * 30.0f) * veins;
            glm::vec3 col = c * (0.55f + 0.45f * d) + glm::vec3(vein);
            // Capped at 1 because the vein is added on top of a colour that may already be near
            // full brightness.
            img.at(x, y) = glm::vec4(glm::min(col, glm::vec3(1.0f)), 1);
        }
    return img;
}

Image glass(int size, float alpha, uint32_t seed)
{
    Image img(size, size);
    noise::Rng rng(seed);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float n = noise::fbm2(glm::vec2(x, y) * (8.0f / size), 4, 8, seed);
            // Alpha changes with the same noise as the colour, so cloudier spots are also slightly
            // more opaque.
            img.at(x, y) = glm::vec4(0.55f + 0.1f * n, 0.75f + 0.1f * n, 0.9f, alpha + 0.06f * (n - 0.5f));
        }
    // A few faint, short scratches: the pilot looks through this, so they must stay subtle.
    for (int i = 0; i < 12; ++i) {
        float x = rng.range(0, size), y = rng.range(0, size), a = rng.range(0, tau), len = rng.range(5, 24);
        for (float t = 0; t < len; t += 0.7f) {
            glm::vec4& c = img.at(wrap(int(x + std::cos(a) * t), size), wrap(int(y + std::sin(a) * t), size));
            // A pixel hit by several steps is mixed again each time, and its alpha grows with
            // every hit, hence the cap at 1.
            c = glm::vec4(glm::mix(glm::vec3(c), glm::vec3(0.95f, 0.97f, 1.0f), 0.5f), std::min(1.0f, c.a + 0.06f));
        }
    }
    return img;
}

Image instruments(int size, uint32_t seed)
{
    Image img = noisy(size, glm::vec3(0.16f, 0.17f, 0.19f), 0.3f, seed);
    noise::Rng rng(seed);
    // Screens: glowing green / amber / cyan rectangles with scanlines and graphs.
    struct Screen {
        int x0, y0, x1, y1;
    };
    // Positions follow the size, while gaps and frames are fixed in pixels: at size 512 the first
    // screen covers x from 32 to 248 and y from 51 to 256.
    std::vector<Screen> screens = {{size / 16, size / 10, size / 2 - 8, size / 2},
                                   {size / 2 + 8, size / 10, size - size / 16, size / 2 - size / 10},
                                   {size / 16, size * 6 / 10, size * 5 / 16, size * 9 / 10}};
    glm::vec3 colors[3] = {{0.3f, 1.0f, 0.6f}, {1.0f, 0.75f, 0.3f}, {0.4f, 0.9f, 1.0f}};
    for (size_t i = 0; i < screens.size(); ++i) {
        auto s = screens[i];
        const glm::vec3 color = colors[i % 3];
        // Paints the dark frame first; the screen then covers all of it except a border of four
        // pixels.
        img.fillRect(s.x0 - 4, s.y0 - 4, s.x1 + 4, s.y1 + 4, glm::vec3(0.05f));
        for (int y = s.y0; y < s.y1; ++y)
            for (int x = s.x0; x < s.x1; ++x) {
                float u = float(x - s.x0) / (s.x1 - s.x0), v = float(y - s.y0) / (s.y1 - s.y0);
                float scan = (y % 3 == 0) ? 0.7f : 1.0f;
                glm::vec3 col = color * 0.12f * scan;
                // Adding i shifts the curve, so each screen shows a different graph.
                float wave = 0.5f + 0.3f * std::sin(u * 14.0f + i) * std::cos(u * 5.0f);
                if (std::fabs(v - wave) < 0.015f) col = color;
                // Lights a column when the next pixel falls into another tenth of the width, which
                // gives grid lines one pixel wide at any screen size.
                if (int(u * 10) != int((u + 1.0f / (s.x1 - s.x0)) * 10)) col += color * 0.25f;
                if (int(v * 6) != int((v + 1.0f / (s.y1 - s.y0)) * 6)) col += color * 0.25f;
                img.at(x, y) = glm::vec4(col, 1);
            }
    }
    // Dials and buttons.
    for (int i = 0; i < 4; ++i) {
        int cx = size * 6 / 16 + i * size / 6, cy = size * 3 / 4, r = size / 16;
        for (int y = -r; y <= r; ++y)
            for (int x = -r; x <= r; ++x) {
                float d = std::hypot(float(x), float(y));
                if (d > r) continue;
                glm::vec3 col = d > r - 3 ? glm::vec3(0.6f) : glm::vec3(0.02f);
                float ang = std::atan2(float(y), float(x));
                // The remainder brings the angle difference into the range from -pi to pi. The
                // last hand, at 3.5 radians, needs this, because atan2 reports that direction as
                // about -2.78.
                if (d < r - 4 && std::fabs(std::remainder(ang - (0.5f + i), tau)) < 0.05f)
                    col = glm::vec3(1.0f, 0.4f, 0.2f);
                img.at(cx + x, cy + y) = glm::vec4(col, 1);
            }
    }
    for (int i = 0; i < 12; ++i) {
        // Twelve buttons in two rows of six: i % 6 is the column and i / 6 the row.
        int bx = size * 6 / 16 + (i % 6) * size / 11, by = size * 9 / 10 + (i / 6) * size / 40;
        glm::vec3 c = (i % 3 == 0)   ? glm::vec3(1.0f, 0.2f, 0.15f)
                      : (i % 3 == 1) ? glm::vec3(0.2f, 1.0f, 0.3f)
                                     : glm::vec3(0.9f);
        img.fillRect(bx, by - size / 100, bx + size / 20, by + size / 100, c);
    }
    addGrime(img, 0.3f, 4, seed + 1);
    (void)rng;
    return img;
}

} // namespace textures
