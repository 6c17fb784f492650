// SPDX-License-Identifier: GPL-3.0-or-later
#include "Models.h"
#include "Textures.h"

#include <cmath>

namespace models {
namespace {

// Cross-sections of the fuselage from tail to nose: z, half width, half height, centre height,
// squareness. The nose sits low so the pilot's eye (0, 0.5, 1.88) clears the hull.
struct Section {
    float z, w, h, y, sq;
};
const Section fuselage[] = {
    {-2.75f, 0.45f, 0.30f, 0.12f, 0.7f}, {-2.35f, 0.78f, 0.48f, 0.10f, 0.6f}, {-1.2f, 0.95f, 0.56f, 0.05f, 0.55f},
    {0.2f, 0.92f, 0.53f, -0.02f, 0.5f},  {1.2f, 0.74f, 0.40f, -0.10f, 0.45f}, {2.1f, 0.52f, 0.30f, -0.15f, 0.4f},
    {2.7f, 0.28f, 0.17f, -0.18f, 0.3f},  {2.97f, 0.05f, 0.04f, -0.2f, 0.2f},
};

// The canopy glass, shared by the windshield model and the frame on the ship: half rings
// (x = w cos a, y = base + h sin a, a from 0 to pi) along z.
struct CanopySection {
    float z, w, h, base;
};
const CanopySection canopy[] = {
    {0.55f, 0.22f, 0.12f, 0.36f}, {0.8f, 0.42f, 0.38f, 0.36f}, {1.35f, 0.5f, 0.58f, 0.32f},  {1.9f, 0.5f, 0.6f, 0.28f},
    {2.3f, 0.42f, 0.42f, 0.2f},   {2.6f, 0.3f, 0.18f, 0.08f},  {2.75f, 0.14f, 0.05f, 0.02f},
};
constexpr int canopySegments = 16;

Ring canopyRing(const CanopySection& s, float grow)
{
    Ring r;
    for (int i = 0; i <= canopySegments; ++i) {
        float a = 3.14159265f * float(i) / canopySegments;
        r.push_back(glm::vec3((s.w + grow) * std::cos(a), s.base + (s.h + grow) * std::sin(a), s.z));
    }
    return r;
}

void engine(MeshBuilder& m, float x)
{
    // Nacelle along z, built as a lathe about Y and turned so +Y becomes -Z (exhaust backward).
    m.push(T(x, 0.02f, 0) * R(-90, X));
    m.material("dark");
    m.uvScale(0.8f);
    m.lathe({{0.05f, -0.7f}, {0.24f, -0.62f}, {0.34f, -0.3f}, {0.37f, 0.4f}, {0.37f, 1.6f}, {0.34f, 2.2f}}, 20, true);
    m.material("hull");
    m.lathe({{0.385f, 0.2f}, {0.385f, 0.55f}}, 20, true);
    m.material("accent");
    m.lathe({{0.39f, 1.0f}, {0.39f, 1.25f}}, 20, true);
    // Nozzle bell: outside, lip, inside (faces inward).
    m.material("dark");
    m.lathe({{0.34f, 2.2f}, {0.38f, 2.6f}, {0.40f, 2.9f}}, 20, true, false, true);
    m.loft({circleRing(0.40f, 2.9f, 20), circleRing(0.36f, 2.88f, 20), circleRing(0.30f, 2.5f, 20)}, true, false, false,
           true);
    m.pop();
    // Glowing core facing backward (-Z).
    m.material("nozzle");
    m.push(T(x, 0.02f, -2.5f) * R(180, Y));
    m.disc(0.31f, 20, glm::vec2(0.5f), 0.39f);
    m.pop();
}

void wing(MeshBuilder& m, float side)
{
    std::vector<glm::vec2> plan = {{0.7f, -1.9f}, {0.7f, 0.9f}, {2.95f, -1.25f}, {2.95f, -2.3f}};
    for (auto& p : plan)
        p.x *= side;
    m.material("hull");
    m.uvScale(1.5f);
    m.push(T(0, -0.12f, 0));
    m.slab(plan, 0.14f, 0.045f);
    m.pop();
    // Accent band near the tip.
    std::vector<glm::vec2> band = {{2.35f, -0.72f}, {2.6f, -0.95f}, {2.6f, -2.22f}, {2.35f, -2.15f}};
    for (auto& p : band)
        p.x *= side;
    m.material("accent");
    m.push(T(0, -0.12f, 0));
    m.slab(band, 0.16f, 0.02f);
    m.pop();
    // Tip fin.
    m.material("hull");
    m.push(T(side * 2.9f, 0, 0) * R(90, Z));
    m.slab({{-0.35f, -2.4f}, {-0.35f, -1.4f}, {0.45f, -2.0f}, {0.45f, -2.45f}}, 0.08f, 0.025f);
    m.pop();
    // Wing pod: carries the spotlight at its nose.
    m.material("dark");
    m.uvScale(0.6f);
    m.push(T(side * 2.345f, -0.15f, 0) * R(90, X));
    m.lathe({{0.03f, -2.4f}, {0.09f, -2.25f}, {0.15f, -2.0f}, {0.15f, 0.05f}, {0.13f, 0.2f}}, 12, true);
    m.pop();
}

} // namespace

static Model build_ship()
{
    Model model;
    model.objFile = "SpaceShip/spaceship_uv_last_maya.obj";
    MeshBuilder& m = model.mesh;

    m.material("hull");
    m.uvScale(1.4f);
    std::vector<Ring> rings;
    for (auto& s : fuselage) {
        Ring r = ellipseRingXY({s.w, s.h}, s.z, 28, s.sq);
        for (auto& p : r)
            p.y += s.y;
        rings.push_back(r);
    }
    m.loft(rings, true, true, true, false);

    // Dorsal spine behind the cockpit, intakes along the flanks.
    m.box({0, 0.55f, -1.3f}, {0.28f, 0.12f, 1.1f}, 0.06f);
    m.material("dark");
    for (float s : {-1.0f, 1.0f}) {
        m.box({s * 0.5f, -0.52f, 1.1f}, {0.05f, 0.05f, 0.7f}, 0.015f); // nose guns
    }
    m.material("accent");
    m.box({0, 0.69f, -1.3f}, {0.1f, 0.03f, 0.9f}, 0.015f);

    for (float s : {-1.0f, 1.0f}) {
        engine(m, s * 0.98f);
        wing(m, s);
    }

    // Vertical tail fin.
    m.material("hull");
    m.uvScale(1.2f);
    m.push(R(90, Z));
    m.slab({{0.45f, -2.7f}, {0.45f, -1.2f}, {1.55f, -2.3f}, {1.55f, -2.85f}}, 0.1f, 0.03f);
    m.pop();
    m.material("accent");
    m.push(R(90, Z));
    m.slab({{1.2f, -2.0f}, {1.45f, -2.22f}, {1.45f, -2.8f}, {1.2f, -2.72f}}, 0.12f, 0.015f);
    m.pop();

    // Canopy frame: a rail on each side and an arch behind the pilot's head.
    m.material("dark");
    m.uvScale(0.5f);
    for (int i = 0; i + 1 < int(std::size(canopy)); ++i) {
        for (int k : {0, canopySegments}) {
            Ring a = canopyRing(canopy[i], 0.02f), b = canopyRing(canopy[i + 1], 0.02f);
            glm::vec3 p = a[k], q = b[k];
            glm::vec3 c = (p + q) * 0.5f;
            glm::vec3 h(0.04f, 0.04f, std::fabs(q.z - p.z) * 0.5f + 0.02f);
            m.box(c - glm::vec3(0, 0.02f, 0), h, 0.01f);
        }
    }
    {
        Ring outer = canopyRing({1.2f, 0.52f, 0.6f, 0.32f}, 0.03f),
             inner = canopyRing({1.2f, 0.46f, 0.54f, 0.32f}, 0.0f);
        Ring back = outer, backIn = inner;
        for (auto& p : back)
            p.z -= 0.08f;
        for (auto& p : backIn)
            p.z -= 0.08f;
        m.loft({back, outer}, false, false, false, false);
        m.loft({outer, inner}, false, false, false, false);
        m.loft({backIn, back}, false, false, false, false);
    }
    // Cockpit: seat behind the eye, dashboard low in front of it, floor.
    m.material("dark");
    m.box({0, 0.42f, 1.38f}, {0.26f, 0.3f, 0.06f}, 0.03f);
    m.box({0, 0.3f, 1.6f}, {0.24f, 0.05f, 0.22f}, 0.02f);
    m.box({0, 0.22f, 1.9f}, {0.4f, 0.02f, 0.5f}, 0.0f);
    m.material("cockpit");
    m.uvScale(1.0f);
    // Faces the pilot (-Z), leaning back; +X is on the pilot's left.
    m.push(T(0, 0.27f, 2.32f) * R(35, X));
    m.uvQuad({0.34f, -0.07f, 0}, {-0.34f, -0.07f, 0}, {-0.34f, 0.07f, 0}, {0.34f, 0.07f, 0}, {0, 0.05f}, {1, 0.05f},
             {1, 0.55f}, {0, 0.55f});
    m.pop();

    // Tail: a dark plate over the fuselage's end with the small main-drive nozzle in it.
    m.material("dark");
    m.uvScale(0.5f);
    m.box({0, 0.12f, -2.77f}, {0.36f, 0.22f, 0.03f}, 0.02f);
    m.push(T(0, 0.12f, -2.8f) * R(-90, X));
    m.lathe({{0.2f, 0.0f}, {0.22f, 0.12f}, {0.2f, 0.16f}}, 16, true, false, true);
    m.loft({circleRing(0.2f, 0.16f, 16), circleRing(0.15f, 0.05f, 16)}, true, false, false, true);
    m.pop();
    m.material("nozzle");
    m.push(T(0, 0.12f, -2.85f) * R(180, Y));
    m.disc(0.155f, 16, glm::vec2(0.5f), 0.39f);
    m.pop();

    // Antenna and the little running lights.
    m.material("dark");
    m.push(T(0.3f, 0.62f, -2.2f) * R(-20, X));
    m.lathe({{0.02f, 0}, {0.012f, 0.6f}, {0.001f, 0.62f}}, 6, true);
    m.pop();

    model.materials = {
        {"hull", glm::vec3(0.85f), 40.0f, "ship_hull.png"},
        {"dark", glm::vec3(0.3f), 20.0f, "ship_dark.png"},
        {"accent", glm::vec3(0.8f, 0.2f, 0.1f), 40.0f, "ship_accent.png"},
        {"nozzle", glm::vec3(1.0f), 1.0f, "ship_nozzle.png"},
        {"cockpit", glm::vec3(1.0f), 10.0f, "ship_cockpit.png"},
    };
    textures::PanelStyle hull;
    hull.base = {0.7f, 0.72f, 0.75f};
    hull.grime = 0.3f;
    textures::PanelStyle accent;
    accent.base = {0.72f, 0.16f, 0.08f};
    accent.tintSpread = glm::vec3(0.03f);
    accent.cells = 2;
    accent.rivets = 0.0f;
    model.textures.push_back({"ship_hull.png", textures::panels(1024, hull, 101)});
    model.textures.push_back({"ship_dark.png", textures::greeble(512, {0.22f, 0.23f, 0.25f}, 102)});
    model.textures.push_back({"ship_accent.png", textures::panels(512, accent, 103)});
    model.textures.push_back({"ship_nozzle.png", textures::nozzle(512, {0.3f, 0.75f, 1.0f})});
    model.textures.push_back({"ship_cockpit.png", textures::instruments(512, 104)});
    return model;
}

static Model build_shipWindow()
{
    Model model;
    model.objFile = "SpaceShip/window.obj";
    MeshBuilder& m = model.mesh;
    m.material("glass");
    std::vector<Ring> rings;
    for (auto& s : canopy)
        rings.push_back(canopyRing(s, 0.0f));
    m.loft(rings, false, false, false, true, true);
    model.materials = {{"glass", glm::vec3(0.7f, 0.85f, 1.0f), 120.0f, "window_glass.png", 0.3f}};
    model.textures.push_back({"window_glass.png", textures::glass(512, 0.3f, 105), true});
    return model;
}

static Model build_spotlights()
{
    Model model;
    model.objFile = "spotlight.obj";
    MeshBuilder& m = model.mesh;
    // The light program places the two spotlights at these points, shining along +Z.
    const glm::vec3 lamps[2] = {{2.33f, -0.15f, 0.5f}, {-2.36f, -0.15f, 0.5f}};
    for (auto& c : lamps) {
        m.material("housing");
        m.uvScale(0.4f);
        m.push(T(c.x, c.y, c.z) * R(90, X));
        // A short can around the lamp point: back at -0.3, open front at +0.18.
        m.lathe({{0.06f, -0.32f}, {0.15f, -0.25f}, {0.17f, 0.0f}, {0.19f, 0.16f}, {0.19f, 0.19f}}, 16, true, false,
                true);
        m.loft({circleRing(0.19f, 0.19f, 16), circleRing(0.15f, 0.17f, 16)}, true, false, false, true);
        m.pop();
        m.material("lens");
        m.push(T(c.x, c.y, c.z + 0.16f));
        m.disc(0.15f, 16, glm::vec2(0.5f), 0.45f);
        m.pop();
    }
    model.materials = {{"housing", glm::vec3(0.3f), 30.0f, "spot_housing.png"},
                       {"lens", glm::vec3(1.0f), 100.0f, "spot_lens.png"}};
    model.textures.push_back({"spot_housing.png", textures::greeble(512, {0.3f, 0.3f, 0.32f}, 106)});
    model.textures.push_back({"spot_lens.png", textures::nozzle(512, {1.0f, 0.95f, 0.75f})});
    return model;
}

const Model& ship()
{
    static const Model model = build_ship();
    return model;
}

const Model& shipWindow()
{
    static const Model model = build_shipWindow();
    return model;
}

const Model& spotlights()
{
    static const Model model = build_spotlights();
    return model;
}

Model arrow()
{
    Model model;
    model.objFile = "arrow2.obj";
    MeshBuilder& m = model.mesh;
    m.material("arrow");
    m.uvScale(0.75f);
    // Flat, chunky arrow pointing along +Z, 1.5 long, with a raised spine.
    m.slab({{-0.42f, 0.05f}, {0.42f, 0.05f}, {0.0f, 0.75f}}, 0.14f, 0.03f);
    m.slab({{-0.13f, -0.75f}, {0.13f, -0.75f}, {0.13f, 0.08f}, {-0.13f, 0.08f}}, 0.12f, 0.03f);
    m.material("edge");
    m.box({0, 0.06f, -0.2f}, {0.05f, 0.05f, 0.5f}, 0.015f);
    model.materials = {{"arrow", glm::vec3(1.0f, 0.6f, 0.1f), 60.0f, "arrow_glow.png"},
                       {"edge", glm::vec3(1.0f), 60.0f, "arrow_edge.png"}};
    model.textures.push_back({"arrow_glow.png", textures::glow(512, {1.0f, 0.55f, 0.1f}, 0.5f, 107)});
    model.textures.push_back({"arrow_edge.png", textures::glow(512, {1.0f, 0.95f, 0.8f}, 0.2f, 108)});
    return model;
}

} // namespace models
