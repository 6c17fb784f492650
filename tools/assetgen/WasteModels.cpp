// SPDX-License-Identifier: GPL-3.0-or-later
#include "Models.h"
#include "Noise.h"
#include "Textures.h"

#include <cmath>

namespace models {
namespace {

constexpr float pi = 3.14159265f;

// Cargo container skin: corrugated orange steel, a chevron band and a stencilled code.
Image containerSkin(int size, uint32_t seed)
{
    // Painted in two passes: the first writes every pixel from its position alone, the second lays
    // patches over the result, so these also cover the band and the plate. Grime goes on last,
    // over all of it. The picture must stay seamless, so patterns across x use whole repeats.
    Image img(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // One sine wave lasts size / 24 pixels, about 21.3 at size 512. Exactly 24 waves fit
            // across, so left and right edges meet. Brightness swings between 0.7 and 1.0.
            float corr = 0.85f + 0.15f * std::sin(x * 2.0f * pi / (size / 24.0f));
            glm::vec3 c = glm::vec3(0.85f, 0.42f, 0.08f) * corr;
            float v = float(y) / size;
            // Chevron band across the middle.
            if (v > 0.62f && v < 0.78f) {
                // The fabs folds the stripes about the band's centre at v = 0.7, which makes them
                // chevrons. With x / size = 0.05, v = 0.7 gives k = 0.4 and yellow, while v = 0.76
                // gives 0.88 and dark. Eight whole repeats keep the side seam closed.
                float k = std::fmod(float(x) / size * 8.0f + std::fabs(v - 0.7f) * 8.0f, 1.0f);
                c = k < 0.5f ? glm::vec3(0.95f, 0.8f, 0.1f) : glm::vec3(0.08f);
            }
            // Code plate: white block with dark bars.
            if (v > 0.2f && v < 0.36f && x > size / 8 && x < size * 5 / 8) {
                c = glm::vec3(0.85f);
                // Splits the plate into columns of size / 40 pixels: at size 512 they are 12 wide
                // and cx runs from 0 to 21. This is integer division, so size must be at least 40.
                int cx = (x - size / 8) / (size / 40);
                // Every third column stays white as a gap, and the hash leaves some of the others
                // blank. It is given the column but not y, so a bar has one colour over its whole
                // height.
                if (cx % 3 != 2 && v > 0.23f && v < 0.33f && noise::hash(cx, 0, seed) % 3 != 0) c = glm::vec3(0.1f);
            }
            img.at(x, y) = glm::vec4(c, 1);
        }
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // The noise coordinates run from 0 to 16 across the picture, in step with the 16
            // passed along. Change both together or the edges stop matching.
            float n = noise::fbm2(glm::vec2(x, y) * (16.0f / size), 5, 16, seed + 2);
            // The factor falls as n rises, so a patch darkens towards its middle: 0.52 at its
            // edge, 0.4 where n is 0.8.
            if (n > 0.68f) img.at(x, y) = glm::vec4(glm::vec3(0.45f, 0.3f, 0.2f) * (1.2f - n), 1);
        }
    textures::addGrime(img, 0.45f, 4, seed + 1);
    return img;
}

// The file name must equal the one in the model's material list, as that name is what ties the two
// together. The image is taken by value and moved on, so callers with a named image should
// std::move it.
void addTexture(Model& m, const std::string& file, Image img) { m.textures.push_back({file, std::move(img)}); }

Model container()
{
    Model model;
    model.objFile = "cube_uv_norm.obj";
    MeshBuilder& m = model.mesh;
    // Walls at +-0.96 with the picture once per face; frame bars along all edges reach +-1 exactly.
    m.material("skin");
    const float w = 0.96f;
    for (int axis = 0; axis < 3; ++axis)
        for (float s : {-1.0f, 1.0f}) {
            // n points out of the face, u and v span it. The corners below run counter-clockwise
            // seen from outside only while cross(u, v) equals n, so each change of axis or sign
            // has to preserve that.
            glm::vec3 n(0), u(0), v(0);
            n[axis] = s;
            u[(axis + 1) % 3] = 1;
            v[(axis + 2) % 3] = 1;
            if (axis == 0) {
                // Side walls keep "up" along +Y.
                std::swap(u, v);
                // The swap reversed cross(u, v); negating u turns it outward again. For the +X
                // wall u is now -Z and v is +Y.
                u = -u;
            }
            // The opposite wall needs its normal reversed, and flipping u alone does that without
            // turning the picture upside down. For the -Z wall u becomes -X, v stays +Y and the
            // cross product is -Z.
            if (s < 0) u = -u;
            glm::vec3 c = n * w;
            m.uvQuad(c - u * w - v * w, c + u * w - v * w, c + u * w + v * w, c - u * w + v * w, {0, 0}, {1, 0}, {1, 1},
                     {0, 1});
        }
    m.material("frame");
    m.uvScale(0.5f);
    const float t = 0.07f;
    for (int axis = 0; axis < 3; ++axis)
        for (float a : {-1.0f, 1.0f})
            for (float b : {-1.0f, 1.0f}) {
                // The twelve edge bars have their centres at 1 - 0.07 = 0.93, so they span 0.86 to
                // 1.0. The walls at 0.96 therefore end inside the bars and leave no gap.
                glm::vec3 c(0), h(t);
                c[(axis + 1) % 3] = a * (1 - t);
                c[(axis + 2) % 3] = b * (1 - t);
                h[axis] = 1.0f;
                m.box(c, h, 0.02f);
            }
    model.materials = {{"skin", glm::vec3(0.9f, 0.5f, 0.1f), 20.0f, "container_skin.png"},
                       {"frame", glm::vec3(0.3f), 20.0f, "container_frame.png"}};
    addTexture(model, "container_skin.png", containerSkin(512, 301));
    addTexture(model, "container_frame.png", textures::hazard(512, {0.9f, 0.75f, 0.1f}, {0.1f, 0.1f, 0.1f}, 0.5f, 302));
    return model;
}

// An 8 x 6 x 0.1 plate in the XY plane, with a broken-off corner and an edge frame.
Model plate(const std::string& file, const std::string& texFile, Image skin, float tile, bool frame, int brokenCorner)
{
    Model model;
    model.objFile = file;
    MeshBuilder& m = model.mesh;
    std::vector<glm::vec2> outline = {{-4, -3}, {4, -3}, {4, 3}, {-4, 3}};
    // Knock one corner off (stays convex); the plate keeps its full 8 x 6 extent elsewhere.
    glm::vec2 c = outline[brokenCorner];
    // Both neighbours must be read before the erase shifts the indices. Adding 3 modulo 4 steps
    // back one corner without going negative. brokenCorner has to be 0 to 3.
    glm::vec2 prev = outline[(brokenCorner + 3) % 4], next = outline[(brokenCorner + 1) % 4];
    outline.erase(outline.begin() + brokenCorner);
    // Both inserts use the same index, so the point towards next goes in first and the one towards
    // prev then lands before it, keeping the outline in order. Corner 1 at (4, -3) becomes (2.9,
    // -3) followed by (4, -1.4).
    outline.insert(outline.begin() + brokenCorner, c + glm::normalize(next - c) * 1.6f);
    outline.insert(outline.begin() + brokenCorner, c + glm::normalize(prev - c) * 1.1f);
    m.material("face");
    m.uvScale(tile);
    // The slab is built lying flat in XZ and this turns it upright into XY. The pop comes before
    // the frame because the bars are given in final coordinates.
    m.push(R(90, X));
    // A framed plate is made thinner so that the bars, which reach 0.05 to either side, stand out
    // from its faces while the total depth stays 0.1.
    m.slab(outline, frame ? 0.07f : 0.1f, 0.02f);
    m.pop();
    if (frame) {
        m.material("frame");
        m.uvScale(0.5f);
        // Frame bars on the unbroken edges.
        m.box({0, brokenCorner < 2 ? 2.95f : -2.95f, 0}, {4.0f, 0.05f, 0.05f}, 0.01f);
        m.box({brokenCorner == 0 || brokenCorner == 3 ? 3.95f : -3.95f, 0, 0}, {0.05f, 3.0f, 0.05f}, 0.01f);
        m.box({0, 0, 0}, {3.9f, 0.04f, 0.045f}, 0.01f);
    }
    model.materials = {{"face", glm::vec3(0.7f), 40.0f, texFile}};
    addTexture(model, texFile, std::move(skin));
    if (frame) {
        // Material and picture are added under the same condition as the bars, so an unframed
        // plate carries no unused entry.
        model.materials.push_back({"frame", glm::vec3(0.7f), 40.0f, "plate_frame.png"});
        textures::PanelStyle st;
        st.base = {0.75f, 0.76f, 0.78f};
        st.cells = 2;
        addTexture(model, "plate_frame.png", textures::panels(512, st, 311));
    }
    return model;
}

Model rocketStage()
{
    Model model;
    model.objFile = "randomObjs/longObj_last.obj";
    MeshBuilder& m = model.mesh;
    m.push(R(90, X)); // built along Y, lies along +Z
    m.material("skin");
    m.uvScale(3.0f);
    m.lathe({{1.25f, -4.6f}, {1.25f, 3.4f}, {1.0f, 4.4f}, {0.95f, 5.0f}}, 24, true, true);
    m.material("bands");
    m.uvScale(1.0f);
    // The bands have radius 1.29 against the hull's 1.25, which keeps the two surfaces from
    // coinciding and flickering. All three sit below y = 3.4, where the hull starts to taper.
    for (float y : {-4.4f, -1.0f, 2.4f})
        m.lathe({{1.29f, y}, {1.29f, y + 0.35f}}, 24, true);
    // Engine: thrust frame and a scorched bell.
    m.material("engine");
    m.uvScale(1.0f);
    m.lathe({{1.2f, -4.62f}, {0.55f, -4.9f}, {0.4f, -5.2f}}, 20, true);
    m.lathe({{0.45f, -5.2f}, {0.7f, -5.7f}, {1.0f, -6.4f}}, 20, true, false, true);
    // Inner wall of the bell, listed from the rim inwards. Its first ring repeats the outer wall's
    // last one, radius 1.0 at y = -6.4 with 20 sides, so the rim closes without a crack.
    m.loft({circleRing(1.0f, -6.4f, 20), circleRing(0.9f, -6.3f, 20), circleRing(0.4f, -5.3f, 20)}, true, false, false,
           true);
    // Four fins.
    m.material("bands");
    for (int k = 0; k < 4; ++k) {
        // The rightmost rotation acts first and stands the slab up along the hull, sending its
        // second coordinate to negative Y, the tail end. The Y rotation then spreads the fins to
        // 45, 135, 225 and 315 degrees. Their roots at 1.1 lie inside the hull radius of 1.25.
        m.push(R(45.0f + 90.0f * k, Y) * T(0, 0, 0) * R(90, X));
        m.slab({{1.1f, 4.6f}, {2.3f, 4.3f}, {2.3f, 3.7f}, {1.1f, 2.6f}}, 0.1f, 0.03f);
        m.pop();
    }
    m.pop();
    model.materials = {{"skin", glm::vec3(0.9f), 30.0f, "stage_skin.png"},
                       {"bands", glm::vec3(0.1f), 30.0f, "stage_bands.png"},
                       {"engine", glm::vec3(0.3f), 30.0f, "stage_engine.png"}};
    textures::PanelStyle skin;
    skin.base = {0.88f, 0.88f, 0.86f};
    skin.cells = 2;
    skin.scorch = 0.5f;
    skin.grime = 0.5f;
    addTexture(model, "stage_skin.png", textures::panels(512, skin, 321));
    addTexture(model, "stage_bands.png", textures::noisy(512, {0.08f, 0.08f, 0.09f}, 0.5f, 322));
    addTexture(model, "stage_engine.png", textures::heatTiles(512, 323));
    return model;
}

Model artefact()
{
    Model model;
    model.objFile = "randomObjs/unknownObj_low_blender.obj";
    MeshBuilder& m = model.mesh;
    // A (2,3) torus knot of dark alloy with glowing veins; stays inside a sphere of radius 4.2.
    const int along = 180, around = 12;
    const float scale = 1.1f, tube = 0.55f;
    // The curve's distance from the centre peaks at 3 * 1.1 = 3.3. The thickest tube adds 0.55 *
    // 1.25 * 0.85, about 0.58, so the knot reaches about 3.9. Recheck this sum when changing
    // scale, tube or swell.
    auto knot = [&](float t) {
        float r = std::cos(3 * t) + 2;
        return scale * glm::vec3(r * std::cos(2 * t), -std::sin(3 * t), r * std::sin(2 * t));
    };
    std::vector<Ring> rings;
    // Runs to i == along inclusive, so the last ring repeats the first and closes the loop.
    for (int i = 0; i <= along; ++i) {
        float t = 2 * pi * i / along;
        // The direction d comes from a central difference: two points slightly before and after t,
        // subtracted and normalised.
        glm::vec3 p = knot(t), d = glm::normalize(knot(t + 0.001f) - knot(t - 0.001f));
        // The cross-section axes are derived from the position itself and not carried over from
        // the previous ring, so no twist builds up and the last ring lines up with the first.
        glm::vec3 side = glm::normalize(glm::cross(d, p)), up = glm::cross(side, d);
        // Nine swells per loop, from 0.75 to 1.25 times the radius. The multiplier of t must be a
        // whole number or the tube would jump at the seam.
        float swell = 1.0f + 0.25f * std::sin(t * 9.0f);
        Ring r;
        for (int k = 0; k < around; ++k) {
            float a = -2 * pi * k / around;
            r.push_back(p + (side * std::cos(a) + up * std::sin(a)) * tube * swell * 0.85f);
        }
        rings.push_back(r);
    }
    m.material("alloy");
    m.uvScale(2.0f);
    m.loft(rings, true, false, false, true, true);
    m.material("core");
    m.uvScale(1.0f);
    std::vector<glm::vec2> sphere;
    for (int i = 0; i <= 8; ++i) {
        float a = -pi / 2 + pi * i / 8;
        // At both poles the cosine is zero or, through rounding, slightly negative. The floor of
        // 0.005 keeps a tiny positive radius there.
        sphere.push_back({std::max(0.9f * std::cos(a), 0.005f), 0.9f * std::sin(a)});
    }
    m.lathe(sphere, 12, true);
    model.materials = {{"alloy", glm::vec3(0.3f, 0.2f, 0.4f), 80.0f, "artefact_alloy.png"},
                       {"core", glm::vec3(0.8f, 0.4f, 1.0f), 10.0f, "artefact_core.png"}};
    addTexture(model, "artefact_alloy.png", textures::glow(512, {0.16f, 0.1f, 0.22f}, 0.9f, 331));
    addTexture(model, "artefact_core.png", textures::glow(512, {0.85f, 0.45f, 1.0f}, 0.6f, 332));
    return model;
}

Model derelict()
{
    Model model;
    model.objFile = "Raumschiff/Raumschiff_joined_low_blender.obj";
    MeshBuilder& m = model.mesh;
    // An old freighter, about 12 long: boxy hull, one wing torn off, a cracked cockpit.
    m.material("hull");
    m.uvScale(3.0f);
    struct Sec {
        float z, w, h, sq;
    };
    const Sec secs[] = {{-5.5f, 1.1f, 0.9f, 0.8f}, {-4.5f, 1.5f, 1.2f, 0.8f}, {1.0f, 1.6f, 1.3f, 0.7f},
                        {3.5f, 1.2f, 1.0f, 0.6f},  {5.2f, 0.7f, 0.6f, 0.5f},  {6.0f, 0.2f, 0.2f, 0.3f}};
    std::vector<Ring> rings;
    for (auto& s : secs)
        rings.push_back(ellipseRingXY({s.w, s.h}, s.z, 20, s.sq));
    // Dents: push a few ring points inward.
    noise::Rng rng(341);
    // The first and last rings keep their shape. Writing i + 1 < size avoids subtracting from an
    // unsigned size. The factor for z is 1, so each ring stays flat in its own plane.
    for (size_t i = 1; i + 1 < rings.size(); ++i)
        for (auto& p : rings[i])
            p *= glm::vec3(1.0f - 0.12f * rng.uniform(), 1.0f - 0.12f * rng.uniform(), 1.0f);
    m.loft(rings, true, true, true, false);
    m.material("dark");
    m.uvScale(1.0f);
    m.box({0, 1.25f, 3.2f}, {0.7f, 0.25f, 0.9f}, 0.1f);      // cockpit block
    m.box({0, -1.3f, -0.5f}, {0.9f, 0.2f, 3.0f}, 0.1f);      // keel
    m.box({1.2f, 0.9f, -1.5f}, {0.35f, 0.35f, 1.6f}, 0.08f); // cargo pod
    // Left wing intact, right wing a torn stub.
    m.material("hull");
    m.uvScale(3.0f);
    m.slab({{-1.4f, -3.5f}, {-1.4f, 0.5f}, {-5.0f, -2.5f}, {-5.0f, -4.0f}}, 0.25f, 0.06f);
    m.slab({{1.4f, -3.5f}, {1.4f, 0.5f}, {2.4f, -0.6f}, {2.9f, -2.9f}}, 0.25f, 0.06f);
    // Engines: one straight, one knocked askew.
    m.material("engine");
    m.uvScale(1.0f);
    for (int k = 0; k < 2; ++k) {
        float x = k == 0 ? -0.8f : 0.8f;
        // Read from right to left: roll about Z, tip about X, then move to the stern. At -90
        // degrees the engine's +Y end points straight to -Z; the second engine stops 20 degrees
        // short and is rolled by 12.
        m.push(T(x, 0, -5.3f) * R(k == 0 ? -90.0f : -70.0f, X) * R(k == 0 ? 0.0f : 12.0f, Z));
        m.lathe({{0.6f, -0.3f}, {0.55f, 0.5f}, {0.75f, 1.3f}, {0.7f, 1.35f}}, 14, true);
        m.pop();
    }
    // Broken ribs sticking out where plates are missing.
    m.material("dark");
    for (int k = 0; k < 4; ++k)
        m.box({1.55f, 0.2f, -2.8f + k * 0.7f}, {0.18f, 0.06f, 0.05f}, 0.0f);
    model.materials = {{"hull", glm::vec3(0.6f), 20.0f, "derelict_hull.png"},
                       {"dark", glm::vec3(0.2f), 20.0f, "derelict_dark.png"},
                       {"engine", glm::vec3(0.3f), 20.0f, "derelict_engine.png"}};
    textures::PanelStyle hull;
    hull.base = {0.55f, 0.6f, 0.52f};
    hull.rust = 0.9f;
    hull.scorch = 0.6f;
    hull.grime = 0.7f;
    addTexture(model, "derelict_hull.png", textures::panels(512, hull, 342));
    addTexture(model, "derelict_dark.png", textures::greeble(512, {0.2f, 0.18f, 0.16f}, 343));
    addTexture(model, "derelict_engine.png", textures::heatTiles(512, 344));
    return model;
}

Model brokenPropeller()
{
    Model model;
    model.objFile = "Propeller/Propeller_1_maya.obj";
    MeshBuilder& m = model.mesh;
    m.material("hub");
    m.uvScale(1.0f);
    m.lathe({{0.2f, -0.8f}, {0.6f, -0.6f}, {0.8f, -0.1f}, {0.75f, 0.3f}, {0.3f, 0.6f}}, 16, true);
    // Three blades: one whole, one snapped half way, one bent.
    const float length[3] = {4.0f, 2.1f, 3.6f};
    for (int b = 0; b < 3; ++b) {
        // Each blade is built along +X. It is first pitched 15 degrees about its own length, then
        // blade 2 is bent up by 18, and last it is turned to its place around the hub. Another
        // order would tilt the blades in different directions.
        m.push(R(120.0f * b, Y) * R(b == 2 ? 18.0f : 0.0f, Z) * R(15, X));
        m.material("blade");
        m.uvScale(4.0f);
        float L = length[b];
        if (b == 1)
            m.slab({{0.6f, -0.4f}, {L, -0.35f}, {L - 0.3f, 0.45f}, {0.6f, 0.45f}}, 0.14f, 0.03f);
        else
            m.slab({{0.6f, -0.4f}, {L, -0.2f}, {L, 0.25f}, {0.6f, 0.45f}}, 0.14f, 0.03f);
        if (b != 1) {
            m.material("tip");
            m.uvScale(1.0f);
            // The tip is a sleeve over the blade's end, slightly thicker (0.16 against 0.14) and
            // 0.01 longer, so its surfaces hide those of the blade. For length 4 it covers 3.5 to
            // 4.01.
            m.slab({{L - 0.5f, -0.225f}, {L + 0.01f, -0.2f}, {L + 0.01f, 0.25f}, {L - 0.5f, 0.29f}}, 0.16f, 0.02f);
        }
        m.pop();
    }
    model.materials = {{"hub", glm::vec3(0.3f), 20.0f, "propeller_hub.png"},
                       {"blade", glm::vec3(0.6f), 30.0f, "propeller_blade.png"},
                       {"tip", glm::vec3(0.9f, 0.8f, 0.1f), 20.0f, "propeller_tip.png"}};
    textures::PanelStyle st;
    st.base = {0.5f, 0.52f, 0.55f};
    st.cells = 2;
    st.scorch = 0.4f;
    st.rust = 0.3f;
    addTexture(model, "propeller_hub.png", textures::greeble(512, {0.25f, 0.24f, 0.23f}, 351));
    addTexture(model, "propeller_blade.png", textures::panels(512, st, 352));
    addTexture(model, "propeller_tip.png", textures::hazard(512, {0.9f, 0.75f, 0.05f}, {0.1f, 0.1f, 0.1f}, 0.5f, 353));
    return model;
}

Model brokenDash()
{
    Model model;
    model.objFile = "randomObjs/brokenDash.obj";
    MeshBuilder& m = model.mesh;
    // The console body, its instrument face and a cracked upper panel bent back.
    m.material("body");
    m.uvScale(2.0f);
    m.box({0, -0.5f, -0.3f}, {2.0f, 0.9f, 0.45f}, 0.08f);
    m.material("face");
    // The console's front is at z = -0.3 + 0.45 = 0.15, so the face floats 0.01 before it and does
    // not flicker.
    m.push(T(0, -0.5f, 0.16f));
    // This face shows the lower three quarters of the instrument picture; the bent panel further
    // down takes the remaining quarter.
    m.uvQuad({-1.9f, -0.8f, 0}, {1.9f, -0.8f, 0}, {1.9f, 0.8f, 0}, {-1.9f, 0.8f, 0}, {0, 0}, {1, 0}, {1, 0.75f},
             {0, 0.75f});
    m.pop();
    m.material("body");
    // The pivot is at y = 0.4, the top of the console. The panel box starts at y = 0 in its own
    // space, so it leans back around its lower edge and stays attached.
    m.push(T(0.3f, 0.4f, -0.3f) * R(-28, X) * R(6, Z));
    m.box({0, 0.6f, 0}, {1.6f, 0.6f, 0.12f}, 0.04f);
    m.material("face");
    m.uvQuad({-1.5f, 0.1f, 0.125f}, {1.5f, 0.1f, 0.125f}, {1.5f, 1.1f, 0.125f}, {-1.5f, 1.1f, 0.125f}, {0, 0.75f},
             {1, 0.75f}, {1, 1}, {0, 1});
    m.pop();
    // Torn cables hanging out underneath.
    m.material("cable");
    noise::Rng rng(361);
    for (int k = 0; k < 5; ++k) {
        // Cables start at y = -1.4, the console's underside. Six rings, each 0.2 lower and shifted
        // sideways at random, take them down to -2.4.
        glm::vec3 p(-1.4f + 0.7f * k, -1.4f, -0.3f);
        std::vector<Ring> rings;
        for (int s = 0; s < 6; ++s) {
            Ring r = circleRing(0.05f, 0, 6);
            for (auto& q : r)
                q = glm::vec3(q.x, 0, q.z) + p;
            rings.push_back(r);
            p += glm::vec3(rng.range(-0.15f, 0.15f), -0.2f, rng.range(-0.15f, 0.15f));
        }
        m.loft(rings, true, false, true, true);
    }
    model.materials = {{"body", glm::vec3(0.3f), 20.0f, "dash_body.png"},
                       {"face", glm::vec3(0.5f), 40.0f, "dash_face.png"},
                       {"cable", glm::vec3(0.8f, 0.2f, 0.1f), 10.0f, ""}};
    addTexture(model, "dash_body.png", textures::greeble(512, {0.3f, 0.3f, 0.33f}, 362));
    addTexture(model, "dash_face.png", textures::instruments(512, 363));
    return model;
}

Model crystals()
{
    Model model;
    model.objFile = "randomObjs/CrystalObj.obj";
    MeshBuilder& m = model.mesh;
    // A rough rock with hexagonal crystals growing out of it in a spray.
    m.material("rock");
    m.uvScale(2.0f);
    std::vector<Ring> rock;
    for (int i = 0; i <= 6; ++i) {
        float a = -pi / 2 + pi * i / 6;
        Ring r = circleRing(std::max(1.5f * std::cos(a), 0.05f), 1.2f * std::sin(a), 12);
        for (auto& p : r)
            p *= 0.85f + 0.3f * noise::unit(noise::hash(int(p.x * 10), int(p.y * 10), int(p.z * 10), 371));
        rock.push_back(r);
    }
    m.loft(rock, true, true, true, false);
    noise::Rng rng(372);
    for (int k = 0; k < 9; ++k) {
        // Crystal 0 stands upright with fixed length 4 and skips the tilt and length draws. All
        // crystals share one generator, so an added or removed draw reshapes those after it.
        float yaw = rng.range(0, 360), tilt = k == 0 ? 0.0f : rng.range(15, 70);
        float len = k == 0 ? 4.0f : rng.range(1.6f, 3.2f), r = len * 0.17f;
        // The shift along Y comes before the tilt, so each crystal swings about the rock's centre.
        // Its base starts 0.1 from there, well buried, and even the shortest reaches 0.6 + 1.6 =
        // 2.2.
        m.push(R(yaw, Y) * R(tilt, X) * T(0, 0.6f, 0));
        m.material("crystal");
        m.uvScale(1.5f);
        m.lathe({{r * 0.7f, -0.5f}, {r, 0.2f}, {r, len * 0.8f}, {0.01f, len}}, 6, false);
        m.pop();
    }
    model.materials = {{"rock", glm::vec3(0.3f), 5.0f, "crystal_rock.png"},
                       {"crystal", glm::vec3(0.5f, 0.9f, 1.0f), 120.0f, "crystal_glow.png"}};
    addTexture(model, "crystal_rock.png", textures::noisy(512, {0.28f, 0.25f, 0.24f}, 0.8f, 373));
    addTexture(model, "crystal_glow.png", textures::glow(512, {0.35f, 0.85f, 1.0f}, 0.8f, 374));
    return model;
}

} // namespace

// Callers see the models in the order they are added here, so reordering changes what an index
// refers to. The seeds are fixed numbers, so the shapes do not vary by chance between runs.
static std::vector<Model> buildWasteTemplates()
{
    textures::PanelStyle hullPlate;
    hullPlate.base = {0.6f, 0.62f, 0.6f};
    hullPlate.scorch = 0.7f;
    hullPlate.rust = 0.2f;
    hullPlate.grime = 0.6f;
    std::vector<Model> out;
    out.push_back(container());
    out.push_back(plate("randomObjs/obj1.obj", "solar_cells.png", textures::solarCells(512, 381), 2.0f, true, 1));
    out.push_back(
        plate("randomObjs/obj2.obj", "hull_plate.png", textures::panels(512, hullPlate, 382), 4.0f, false, 3));
    out.push_back(plate("randomObjs/obj3.obj", "heat_tiles.png", textures::heatTiles(512, 383), 2.0f, false, 0));
    out.push_back(rocketStage());
    out.push_back(artefact());
    out.push_back(derelict());
    out.push_back(brokenPropeller());
    out.push_back(brokenDash());
    out.push_back(crystals());
    return out;
}

const std::vector<Model>& wasteTemplates()
{
    // Built on the first call, which pays for generating every mesh and picture; later calls
    // return the same list. Initialisation of a local static is thread-safe, and the reference
    // stays valid until the program shuts down.
    static const std::vector<Model> all = buildWasteTemplates();
    return all;
}

} // namespace models
