// SPDX-License-Identifier: GPL-3.0-or-later
#include "Models.h"
#include "Noise.h"
#include "Textures.h"

#include <cmath>

namespace models {
namespace {

// Octagon-ish deck outline in (x, z) with cut corners.
std::vector<glm::vec2> deck(float x0, float x1, float z0, float z1, float cut)
{
    return {{x0 + cut, z0}, {x1 - cut, z0}, {x1, z0 + cut}, {x1, z1 - cut},
            {x1 - cut, z1}, {x0 + cut, z1}, {x0, z1 - cut}, {x0, z0 + cut}};
}

// Station hull plates with rows of lit windows (bright enough to bloom at night side).
Image stationWindows(int size, uint32_t seed)
{
    textures::PanelStyle st;
    st.base = {0.66f, 0.66f, 0.64f};
    st.cells = 4;
    st.grime = 0.45f;
    Image img = textures::panels(size, st, seed);
    noise::Rng rng(seed + 1);
    int rowH = size / 8;
    for (int row = 0; row < 8; row += 2) {
        int y = row * rowH + rowH / 2;
        for (int x = 4; x < size - 16; x += 20) {
            bool lit = rng.uniform() < 0.7f;
            glm::vec3 c = lit ? glm::vec3(1.0f, 0.88f, 0.55f) : glm::vec3(0.05f, 0.07f, 0.1f);
            img.fillRect(x - 1, y - 6, x + 13, y + 7, glm::vec3(0.15f));
            img.fillRect(x, y - 5, x + 12, y + 6, c);
        }
    }
    return img;
}

} // namespace

Model station()
{
    Model model;
    model.objFile = "port/port_last_joined.obj";
    MeshBuilder& m = model.mesh;

    // Main deck: a thick chamfered block from y = -3 to the top deck at y = 2.2. The ship starts at
    // (14, 8.2, 1); every part below keeps at least 4 units away from that point.
    m.material("hull");
    m.uvScale(4.0f);
    m.push(T(0, -1.25f, 0));
    m.slab(deck(-9, 9, -10, 8, 2.5f), 1.5f, 0.3f);
    m.pop();
    m.material("windows");
    m.push(T(0, 0.25f, 0));
    m.slab(deck(-8.8f, 8.8f, -9.8f, 7.8f, 2.45f), 1.5f, 0.05f);
    m.pop();
    m.material("hull");
    m.push(T(0, 1.3f, 0));
    m.slab(deck(-9, 9, -10, 8, 2.5f), 0.6f, 0.2f);
    m.pop();
    m.push(T(0, 1.8f, -0.5f));
    m.slab(deck(-7.5f, 7.5f, -9, 7, 2.0f), 0.8f, 0.25f);
    m.pop();
    m.push(T(0, -2.5f, -0.5f));
    m.slab(deck(-7.5f, 7.5f, -9, 7, 2.0f), 1.0f, 0.25f);
    m.pop();

    // Docking bay on the front face: dark mouth with a bright frame.
    m.material("dark");
    m.box({0, -0.4f, 8.0f}, {3.2f, 1.3f, 0.4f}, 0.15f);
    m.material("lights");
    m.box({0, 1.0f, 8.25f}, {3.4f, 0.08f, 0.1f}, 0.02f);
    m.box({0, -1.8f, 8.25f}, {3.4f, 0.08f, 0.1f}, 0.02f);

    // Command tower with a bridge ring and a dome.
    m.material("hull");
    m.uvScale(3.0f);
    m.push(T(3, 0, -4));
    m.lathe({{3.0f, 2.1f}, {2.6f, 2.6f}, {2.3f, 3.0f}, {2.2f, 6.6f}, {3.0f, 7.0f}, {3.2f, 7.5f}}, 24, true, false);
    m.material("windows");
    m.lathe({{3.21f, 7.45f}, {3.21f, 8.1f}}, 24, true, true);
    m.material("hull");
    m.lathe({{3.2f, 8.05f}, {2.8f, 8.5f}, {2.0f, 9.0f}, {1.0f, 9.35f}, {0.01f, 9.45f}}, 24, true);
    m.pop();
    m.material("dark");
    m.push(T(3, 9.4f, -4));
    m.lathe({{0.12f, 0}, {0.06f, 2.5f}, {0.01f, 2.55f}}, 8, true);
    m.pop();

    // Marker lights on the deck corners and the antenna tip; a striped collar round the tower.
    m.material("beacon");
    for (glm::vec2 c : {glm::vec2(-8.2f, -9.2f), glm::vec2(8.2f, -9.2f), glm::vec2(-8.2f, 7.2f), glm::vec2(8.2f, 7.2f)})
        m.box({c.x, 1.75f, c.y}, {0.22f, 0.15f, 0.22f}, 0.06f);
    m.box({3, 11.8f, -4}, {0.12f, 0.12f, 0.12f}, 0.04f);
    m.material("stripes");
    m.uvScale(1.5f);
    m.push(T(3, 0, -4));
    m.lathe({{2.45f, 3.0f}, {2.45f, 3.6f}}, 24, true, true, true);
    m.pop();

    // Dish mount on the top deck at (-4, 2.2, 2.5).
    m.material("dark");
    m.push(T(-4, 2.2f, 2.5f));
    m.lathe({{0.9f, -0.05f}, {0.9f, 0.15f}, {0.5f, 0.3f}, {0.01f, 0.3f}}, 16, true);
    m.pop();

    // Propeller pylon: the rotor hangs below the deck at (0, -4.5, 6.5).
    m.material("dark");
    m.push(T(0, -4.25f, 6.5f));
    m.lathe({{0.45f, 0.0f}, {0.35f, 0.3f}, {0.35f, 1.1f}, {0.9f, 1.3f}}, 12, true);
    m.pop();

    // Keel module under the back of the station.
    m.material("hull");
    m.uvScale(3.0f);
    m.push(T(0, 0, -4.5f));
    m.lathe({{0.2f, -8.0f}, {1.2f, -7.6f}, {2.4f, -6.6f}, {3.0f, -5.2f}, {3.0f, -3.6f}, {3.4f, -3.1f}}, 20, true);
    m.pop();

    // Docking arms along x with collars.
    for (float s : {-1.0f, 1.0f}) {
        m.material("dark");
        m.uvScale(2.0f);
        m.push(T(s * 8.5f, -0.5f, -5.0f) * R(-s * 90, Z));
        m.lathe({{1.1f, 0.0f}, {1.1f, 3.6f}}, 16, true);
        m.material("hull");
        m.lathe({{1.6f, 3.6f}, {1.7f, 3.9f}, {1.7f, 4.6f}, {1.2f, 4.9f}}, 16, true);
        m.material("lights");
        m.lathe({{1.72f, 4.0f}, {1.72f, 4.15f}}, 16, true);
        m.material("stripes");
        m.lathe({{1.12f, 2.6f}, {1.12f, 3.4f}}, 16, true, true, true);
        m.pop();
    }

    // Rear spine with the solar wings, panels facing +Z. The wings stay low and behind the deck so
    // the hull (which the game shrinks by 3) keeps clear of the ship's start at (14, 8.2, 1).
    m.material("dark");
    m.uvScale(1.0f);
    m.box({0, 0.0f, -11.8f}, {0.6f, 0.6f, 1.9f}, 0.15f);
    m.box({0, 0.0f, -12.3f}, {15.0f, 0.22f, 0.22f}, 0.05f);
    for (float s : {-1.0f, 1.0f}) {
        for (int k = 0; k < 2; ++k) {
            float cx = s * (k == 0 ? 4.6f : 10.6f);
            m.material("solar");
            m.uvScale(4.4f);
            m.push(T(cx, 0.0f, -12.0f) * R(90, X));
            m.slab({{-2.2f, -2.6f}, {2.2f, -2.6f}, {2.2f, 2.6f}, {-2.2f, 2.6f}}, 0.12f, 0.03f);
            m.pop();
        }
        m.material("beacon");
        m.box({s * 15.2f, 0.0f, -12.3f}, {0.25f, 0.25f, 0.25f}, 0.08f);
    }
    // Radiator fin at the very back and a docking guide boom in front: the hull reaches 3 units
    // past the deck there, so the shrunk shape still covers the deck block.
    m.material("hull");
    m.uvScale(2.0f);
    m.box({0, 0.0f, -13.6f}, {1.4f, 1.2f, 0.15f}, 0.05f);
    m.material("dark");
    m.box({0, -0.4f, 9.8f}, {0.15f, 0.15f, 1.5f}, 0.04f);
    m.material("lights");
    m.box({0, -0.4f, 11.25f}, {0.3f, 0.3f, 0.1f}, 0.05f);

    model.materials = {
        {"hull", glm::vec3(0.8f), 30.0f, "port_hull.png"},
        {"windows", glm::vec3(0.8f), 30.0f, "port_windows.png"},
        {"dark", glm::vec3(0.3f), 20.0f, "port_dark.png"},
        {"lights", glm::vec3(1.0f), 10.0f, "port_lights.png"},
        {"solar", glm::vec3(0.2f, 0.3f, 0.7f), 90.0f, "port_solar.png"},
        {"beacon", glm::vec3(1.0f, 0.2f, 0.1f), 10.0f, "port_beacon.png"},
        {"stripes", glm::vec3(0.9f, 0.7f, 0.1f), 20.0f, "port_stripes.png"},
    };
    textures::PanelStyle hull;
    hull.base = {0.7f, 0.7f, 0.68f};
    hull.grime = 0.5f;
    hull.cells = 4;
    model.textures.push_back({"port_hull.png", textures::panels(1024, hull, 201)});
    model.textures.push_back({"port_windows.png", stationWindows(512, 202)});
    model.textures.push_back({"port_dark.png", textures::greeble(512, {0.25f, 0.26f, 0.28f}, 203)});
    model.textures.push_back({"port_lights.png", textures::glow(512, {1.0f, 0.9f, 0.6f}, 0.3f, 204)});
    model.textures.push_back({"port_solar.png", textures::solarCells(512, 205)});
    model.textures.push_back({"port_beacon.png", textures::glow(512, {1.0f, 0.25f, 0.15f}, 0.4f, 206)});
    model.textures.push_back(
        {"port_stripes.png", textures::hazard(512, {0.92f, 0.72f, 0.08f}, {0.12f, 0.12f, 0.13f}, 0.4f, 207)});
    return model;
}

Model stationPropeller()
{
    Model model;
    model.objFile = "Propeller/prop.obj";
    MeshBuilder& m = model.mesh;
    // Rotor turning about its local Y axis; blades in the XZ plane.
    m.material("hub");
    m.uvScale(1.0f);
    m.lathe({{0.05f, -0.7f}, {0.35f, -0.55f}, {0.55f, -0.2f}, {0.55f, 0.1f}, {0.4f, 0.25f}}, 16, true);
    for (int b = 0; b < 4; ++b) {
        m.push(R(90.0f * b, Y) * R(12, X));
        m.material("blade");
        m.uvScale(3.4f);
        m.slab({{0.4f, -0.28f}, {3.3f, -0.16f}, {3.3f, 0.16f}, {0.4f, 0.3f}}, 0.1f, 0.03f);
        m.material("tip");
        m.uvScale(1.0f);
        m.slab({{2.75f, -0.19f}, {3.35f, -0.165f}, {3.35f, 0.165f}, {2.75f, 0.19f}}, 0.12f, 0.02f);
        m.pop();
    }
    model.materials = {{"hub", glm::vec3(0.3f), 20.0f, "prop_hub.png"},
                       {"blade", glm::vec3(0.7f), 30.0f, "prop_blade.png"},
                       {"tip", glm::vec3(1.0f, 0.8f, 0.1f), 30.0f, "prop_tip.png"}};
    textures::PanelStyle blade;
    blade.base = {0.6f, 0.62f, 0.64f};
    blade.cells = 2;
    model.textures.push_back({"prop_hub.png", textures::greeble(512, {0.25f, 0.25f, 0.27f}, 211)});
    model.textures.push_back({"prop_blade.png", textures::panels(512, blade, 212)});
    model.textures.push_back(
        {"prop_tip.png", textures::hazard(512, {0.95f, 0.7f, 0.05f}, {0.1f, 0.1f, 0.1f}, 0.3f, 213)});
    return model;
}

Model dish()
{
    Model model;
    model.objFile = "Dish_OBJ/ComDish_Final.obj";
    MeshBuilder& m = model.mesh;
    // Mast from the mount up, a yoke, and the dish looking out sideways and a little up, so the
    // turn about Y sweeps it round the sky.
    m.material("mast");
    m.uvScale(0.8f);
    m.lathe({{0.25f, 0.0f}, {0.16f, 0.2f}, {0.14f, 1.8f}, {0.25f, 1.9f}, {0.25f, 2.1f}}, 12, true);
    m.box({0.25f, 2.15f, 0}, {0.35f, 0.12f, 0.18f}, 0.04f);
    m.push(T(0.55f, 2.3f, 0) * R(-60, Z));
    // Paraboloid about local Y: outside first, then the inner face looking along +Y.
    std::vector<glm::vec2> outside, inside;
    for (int i = 0; i <= 8; ++i) {
        float r = 1.5f * i / 8.0f;
        outside.push_back({std::max(r, 0.01f), 0.22f * r * r - 0.06f});
    }
    m.material("mast");
    m.lathe(outside, 24, true, false, true);
    std::vector<Ring> inner;
    for (int i = 8; i >= 0; --i) {
        float r = 1.5f * i / 8.0f;
        inner.push_back(circleRing(std::max(r, 0.01f), 0.22f * r * r, 24));
    }
    m.material("dish");
    m.uvScale(3.0f);
    m.loft(inner, true, false, false, true);
    m.material("mast");
    m.loft({circleRing(1.5f, 0.22f * 2.25f - 0.06f, 24), circleRing(1.5f, 0.22f * 2.25f, 24)}, true, false, false,
           true);
    // Feed horn on three struts.
    m.material("mast");
    for (int k = 0; k < 3; ++k) {
        float a = glm::radians(120.0f * k);
        glm::vec3 base(1.35f * std::cos(a), 0.22f * 1.35f * 1.35f, 1.35f * std::sin(a)), tip(0, 1.1f, 0);
        glm::vec3 c = (base + tip) * 0.5f, d = tip - base;
        float len = glm::length(d);
        glm::vec3 axis = glm::cross(glm::vec3(0, 1, 0), d / len);
        float ang = std::asin(std::min(1.0f, glm::length(axis)));
        m.push(T(c.x, c.y, c.z) * glm::rotate(glm::mat4(1.0f), ang, glm::normalize(axis)));
        m.lathe({{0.03f, -len * 0.5f}, {0.03f, len * 0.5f}}, 6, true);
        m.pop();
    }
    m.material("feed");
    m.push(T(0, 1.05f, 0));
    m.lathe({{0.15f, -0.1f}, {0.1f, 0.15f}, {0.02f, 0.2f}}, 10, true);
    m.pop();
    m.pop();
    model.materials = {{"mast", glm::vec3(0.4f), 20.0f, "dish_mast.png"},
                       {"dish", glm::vec3(0.9f), 60.0f, "dish_face.png"},
                       {"feed", glm::vec3(1.0f, 0.3f, 0.2f), 10.0f, "dish_feed.png"}};
    textures::PanelStyle face;
    face.base = {0.86f, 0.86f, 0.84f};
    face.cells = 4;
    face.rivets = 0.0f;
    model.textures.push_back({"dish_mast.png", textures::greeble(512, {0.35f, 0.35f, 0.37f}, 221)});
    model.textures.push_back({"dish_face.png", textures::panels(512, face, 222)});
    model.textures.push_back({"dish_feed.png", textures::glow(512, {1.0f, 0.3f, 0.2f}, 0.3f, 223)});
    return model;
}

Model skyCube()
{
    Model model;
    model.objFile = "cube.obj";
    model.mesh.material("sky");
    model.mesh.box(glm::vec3(0), glm::vec3(1), 0.0f);
    model.materials = {{"sky", glm::vec3(1.0f), 0.0f, ""}};
    return model;
}

} // namespace models
