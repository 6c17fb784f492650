// SPDX-License-Identifier: GPL-3.0-or-later
// The generated models: every one imports with the game's import flags, fits the body and the
// positions the game gives it, and keeps the triangle and texture budgets.
#include "scene/GameCameras.h"

#include <FreeImage.h>
#include <assimp/Importer.hpp>
#include <assimp/postprocess.h>
#include <assimp/scene.h>
#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace gameCameras = vessa::scene::gameCameras;

namespace {

// Triangulation leaves points and lines as they are, and sorting by primitive type puts them in
// meshes of their own, so a loaded mesh may still hold faces that are not triangles.
constexpr unsigned gameImportFlags =
    aiProcess_CalcTangentSpace | aiProcess_Triangulate | aiProcess_JoinIdenticalVertices | aiProcess_SortByPType;

struct Triangle {
    glm::vec3 a, b, c;
};

struct LoadedModel {
    // Needs only one mesh, so it can be true while the triangle list is empty.
    bool ok = false;
    std::vector<Triangle> triangles;
    std::vector<std::string> textures; // paths as the game builds them (model directory + name)
    // The bounds start inverted so that the first vertex sets both. With no triangles they stay
    // that way, and checks against a finite box fail.
    glm::vec3 lo{1e30f}, hi{-1e30f};
};

// The importer owns the scene and frees it on return, so positions are copied into glm vectors.
// Paths are relative, so the tests must run from the directory that holds data. Triangles of all
// meshes land in one list, in the coordinates stored in the meshes; node transforms are not
// applied.
LoadedModel load(const std::string& path) {
    LoadedModel m;
    Assimp::Importer importer;
    const aiScene* scene = importer.ReadFile(path, gameImportFlags);
    if (!scene)
        return m;
    m.ok = scene->mNumMeshes > 0;
    for (unsigned i = 0; i < scene->mNumMeshes; ++i) {
        const aiMesh* mesh = scene->mMeshes[i];
        for (unsigned f = 0; f < mesh->mNumFaces; ++f) {
            // Points and lines count neither as triangles nor towards the bounds.
            if (mesh->mFaces[f].mNumIndices != 3)
                continue;
            glm::vec3 p[3];
            for (int k = 0; k < 3; ++k) {
                const aiVector3D& v = mesh->mVertices[mesh->mFaces[f].mIndices[k]];
                p[k] = glm::vec3(v.x, v.y, v.z);
                m.lo = glm::min(m.lo, p[k]);
                m.hi = glm::max(m.hi, p[k]);
            }
            m.triangles.push_back({p[0], p[1], p[2]});
        }
    }
    // The slash stays in the prefix: data/models/cube.obj gives data/models/. Without a slash,
    // npos + 1 wraps to 0 and the prefix is empty.
    std::string dir = path.substr(0, path.find_last_of('/') + 1);
    for (unsigned i = 0; i < scene->mNumMaterials; ++i) {
        aiString tex;
        // Only the first diffuse texture of a material is taken. A material without one adds
        // nothing, so an untextured model simply has no textures to check.
        if (aiGetMaterialTexture(scene->mMaterials[i], aiTextureType_DIFFUSE, 0, &tex) == AI_SUCCESS)
            m.textures.push_back(dir + tex.C_Str());
    }
    return m;
}

// Closest distance from a point to a triangle (Ericson, Real-Time Collision Detection 5.1.5).
float distance(glm::vec3 p, const Triangle& t) {
    // The closest point lies on a corner, an edge or the face. The tests below rule these regions
    // out in turn from dot products with the two edges at a, so their order matters: later ones
    // rely on the earlier returns.
    glm::vec3 ab = t.b - t.a, ac = t.c - t.a, ap = p - t.a;
    float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
    if (d1 <= 0 && d2 <= 0)
        return glm::length(p - t.a);
    glm::vec3 bp = p - t.b;
    float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
    if (d3 >= 0 && d4 <= d3)
        return glm::length(p - t.b);
    // vc, vb and va are the unnormalised weights of c, b and a for the projection of p. A weight
    // of zero or less puts p beyond the opposite edge, and the dot products then give the fraction
    // along it. With ab of length 2 and p level with 0.5 along it, d1 is 1 and d3 is -3, so the
    // fraction is 1 / 4.
    float vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0)
        return glm::length(p - (t.a + ab * (d1 / (d1 - d3))));
    glm::vec3 cp = p - t.c;
    float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
    if (d6 >= 0 && d5 <= d6)
        return glm::length(p - t.c);
    float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0)
        return glm::length(p - (t.a + ac * (d2 / (d2 - d6))));
    float va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0)
        return glm::length(p - (t.b + (t.c - t.b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)))));
    // All three weights are positive here, so the projection falls inside the face; dividing by
    // their sum turns them into barycentric coordinates.
    float denom = 1.0f / (va + vb + vc);
    return glm::length(p - (t.a + ab * (vb * denom) + ac * (vc * denom)));
}

float distance(glm::vec3 p, const std::vector<Triangle>& tris) {
    // An empty list gives 1e30, which passes a minimum-distance check.
    float best = 1e30f;
    for (auto& t : tris)
        best = std::min(best, distance(p, t));
    return best;
}

// Distance along a ray to the nearest triangle, or infinity (Moeller-Trumbore).
float rayHit(glm::vec3 o, glm::vec3 d, const std::vector<Triangle>& tris) {
    // A miss stays infinite, so a check that the hit is nearer than some limit also proves that
    // there was a hit.
    float best = INFINITY;
    for (auto& t : tris) {
        glm::vec3 e1 = t.b - t.a, e2 = t.c - t.a, p = glm::cross(d, e2);
        float det = glm::dot(e1, p);
        // A determinant near zero means the ray runs parallel to the triangle. Only its size is
        // tested, so triangles facing away count too, and the winding of the hull does not matter
        // to a ray that starts inside it.
        if (std::fabs(det) < 1e-9f)
            continue;
        glm::vec3 s = o - t.a;
        float u = glm::dot(s, p) / det;
        if (u < 0 || u > 1)
            continue;
        glm::vec3 q = glm::cross(s, e1);
        float v = glm::dot(d, q) / det;
        if (v < 0 || u + v > 1)
            continue;
        // Measured in lengths of d, so callers pass a unit vector to get a real distance.
        float dist = glm::dot(e2, q) / det;
        // Drops hits behind the origin and those practically at it.
        if (dist > 1e-5f)
            best = std::min(best, dist);
    }
    return best;
}

struct ModelCase {
    const char* path;
    // Inclusive limit on the count after triangulation, summed over all meshes.
    size_t maxTriangles;
};

const ModelCase everyModel[] = {
    {"data/models/SpaceShip/spaceship_uv_last_maya.obj", 20000},
    {"data/models/SpaceShip/window.obj", 5000},
    {"data/models/spotlight.obj", 5000},
    {"data/models/arrow2.obj", 5000},
    {"data/models/port/port_last_joined.obj", 30000},
    {"data/models/Propeller/prop.obj", 5000},
    {"data/models/Dish_OBJ/ComDish_Final.obj", 5000},
    {"data/models/cube_uv_norm.obj", 5000},
    {"data/models/randomObjs/obj1.obj", 5000},
    {"data/models/randomObjs/obj2.obj", 5000},
    {"data/models/randomObjs/obj3.obj", 5000},
    {"data/models/randomObjs/longObj_last.obj", 5000},
    {"data/models/randomObjs/unknownObj_low_blender.obj", 5000},
    {"data/models/Raumschiff/Raumschiff_joined_low_blender.obj", 5000},
    {"data/models/Propeller/Propeller_1_maya.obj", 5000},
    {"data/models/randomObjs/brokenDash.obj", 5000},
    {"data/models/randomObjs/CrystalObj.obj", 5000},
    {"data/models/cube.obj", 5000},
};

} // namespace

TEST(AssetsModels, EveryModelImportsWithinBudgetAndItsTexturesDecodeSquare) {
    for (const ModelCase& c : everyModel) {
        SCOPED_TRACE(c.path);
        LoadedModel m = load(c.path);
        // A fatal failure leaves the whole test, so the models after this one are not checked in
        // that run; the trace names the model that stopped it.
        ASSERT_TRUE(m.ok);
        EXPECT_GT(m.triangles.size(), 0u);
        EXPECT_LE(m.triangles.size(), c.maxTriangles);
        for (const std::string& tex : m.textures) {
            SCOPED_TRACE(tex);
            // The format is read from the file's content rather than its extension. An
            // unrecognised or missing file yields a null bitmap.
            FIBITMAP* bmp = FreeImage_Load(FreeImage_GetFileType(tex.c_str(), 0), tex.c_str(), 0);
            // Must be fatal, as the size queries below need a real bitmap.
            ASSERT_NE(bmp, nullptr);
            unsigned w = FreeImage_GetWidth(bmp), h = FreeImage_GetHeight(bmp), bpp = FreeImage_GetBPP(bmp);
            EXPECT_EQ(w, h);
            EXPECT_TRUE(w == 512 || w == 1024);
            EXPECT_TRUE(bpp == 24 || bpp == 32);
            // The caller owns the bitmap. The checks above do not return early, so this line is
            // reached for each bitmap that loaded.
            FreeImage_Unload(bmp);
        }
    }
}

TEST(AssetsModels, BoundingBoxesMatchTheBodiesTheGameGivesThem) {
    struct BoxCase {
        const char* path;
        glm::vec3 lo, hi;
        float tolerance;
    };
    // Comparing both corners pins the centre as well as the size: a cube of the right size shifted
    // by 0.5 would fail on both.
    const BoxCase boxes[] = {
        {"data/models/cube_uv_norm.obj", {-1, -1, -1}, {1, 1, 1}, 1e-3f},
        {"data/models/randomObjs/obj1.obj", {-4, -3, -0.05f}, {4, 3, 0.05f}, 1e-3f},
        {"data/models/randomObjs/obj2.obj", {-4, -3, -0.05f}, {4, 3, 0.05f}, 1e-3f},
        {"data/models/randomObjs/obj3.obj", {-4, -3, -0.05f}, {4, 3, 0.05f}, 1e-3f},
        {"data/models/cube.obj", {-1, -1, -1}, {1, 1, 1}, 1e-3f},
    };
    for (const BoxCase& c : boxes) {
        SCOPED_TRACE(c.path);
        LoadedModel m = load(c.path);
        ASSERT_TRUE(m.ok);
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(m.lo[k], c.lo[k], c.tolerance);
            EXPECT_NEAR(m.hi[k], c.hi[k], c.tolerance);
        }
    }

    LoadedModel sphere = load("data/models/randomObjs/unknownObj_low_blender.obj");
    ASSERT_TRUE(sphere.ok);
    // Farthest vertex from the model's origin, not from the middle of its box, because a sphere
    // test on box sides would let corners stick out: a cube from -4 to 4 reaches 6.9.
    float reach = 0;
    for (auto& t : sphere.triangles)
        reach = std::max({reach, glm::length(t.a), glm::length(t.b), glm::length(t.c)});
    EXPECT_LE(reach, 4.2f);
    EXPECT_GE(reach, 3.5f) << "the strange object should fill its sphere body";

    // The other templates get a hull of their own; they only need a sensible size.
    for (const char* path :
         {"data/models/randomObjs/longObj_last.obj", "data/models/Raumschiff/Raumschiff_joined_low_blender.obj",
          "data/models/Propeller/Propeller_1_maya.obj", "data/models/randomObjs/brokenDash.obj",
          "data/models/randomObjs/CrystalObj.obj"}) {
        SCOPED_TRACE(path);
        LoadedModel m = load(path);
        ASSERT_TRUE(m.ok);
        // Diagonal of the bounding box; a 3 by 4 by 12 box gives 13 and passes. A model without
        // triangles gives infinity and fails the upper limit.
        float extent = glm::length(m.hi - m.lo);
        EXPECT_GT(extent, 3.0f);
        EXPECT_LT(extent, 16.0f);
    }
}

TEST(AssetsModels, ShipFitsItsCubeAndItsCockpitEnclosesThePilotsEye) {
    LoadedModel ship = load("data/models/SpaceShip/spaceship_uv_last_maya.obj");
    LoadedModel window = load("data/models/SpaceShip/window.obj");
    ASSERT_TRUE(ship.ok);
    ASSERT_TRUE(window.ok);
    for (int k = 0; k < 3; ++k) {
        EXPECT_GE(ship.lo[k], -3.0f);
        EXPECT_LE(ship.hi[k], 3.0f);
    }
    EXPECT_GT(ship.hi.z, 2.5f) << "the nose points along +Z";

    // The offsets are used directly as points among the model's vertices, so they and both meshes
    // must share one coordinate system.
    const glm::vec3 eye = gameCameras::kCockpitEyeOffset, target = gameCameras::kCockpitTargetOffset;
    // Nothing closer than the cockpit camera's near plane.
    EXPECT_GT(distance(eye, ship.triangles), gameCameras::kNearPlane);
    // The glass is a separate model, so it needs its own near plane check; a surface closer than
    // that plane would be clipped from the view.
    EXPECT_GT(distance(eye, window.triangles), gameCameras::kNearPlane);
    // Looking ahead the glass is the first thing on the way, not the hull.
    glm::vec3 ahead = glm::normalize(target - eye);
    float glass = rayHit(eye, ahead, window.triangles);
    EXPECT_LT(glass, 1.5f);
    // If the ray misses the hull altogether, the right side is infinite and this still holds.
    EXPECT_LT(glass, rayHit(eye, ahead, ship.triangles));
    // Every other way the pilot is closed in by the hull or the glass.
    for (glm::vec3 d :
         {glm::vec3(0, 1, 0), glm::vec3(0, -1, 0), glm::vec3(1, 0, 0), glm::vec3(-1, 0, 0), glm::vec3(0, 0, -1),
          glm::normalize(glm::vec3(1, 1, 1)), glm::normalize(glm::vec3(-1, 1, -1))}) {
        // Folds the direction into one number for the failure message: straight up reads 10,
        // straight down -10, and straight back -1.
        SCOPED_TRACE(d.x * 100 + d.y * 10 + d.z);
        // Either surface may close the gap; if both are missed the minimum is infinite and the
        // check fails.
        float hit = std::min(rayHit(eye, d, ship.triangles), rayHit(eye, d, window.triangles));
        EXPECT_LT(hit, 1.5f);
    }
}

TEST(AssetsModels, ShipAttachmentsSitWhereTheGameExpectsThem) {
    LoadedModel lamps = load("data/models/spotlight.obj");
    ASSERT_TRUE(lamps.ok);
    // The light program puts the two spotlights at these points: one housing around each.
    for (glm::vec3 lamp : {glm::vec3(2.33f, -0.15f, 0.5f), glm::vec3(-2.36f, -0.15f, 0.5f)}) {
        // Both housings share one model, so vertices are sorted by the sign of x. A vertex at
        // exactly x = 0 goes to the lamp on the negative side. A side without vertices keeps
        // inverted bounds and fails below.
        glm::vec3 lo(1e30f), hi(-1e30f);
        for (auto& t : lamps.triangles)
            for (glm::vec3 p : {t.a, t.b, t.c})
                if ((p.x > 0) == (lamp.x > 0))
                    lo = glm::min(lo, p), hi = glm::max(hi, p);
        for (int k = 0; k < 3; ++k) {
            EXPECT_LT(lo[k], lamp[k]);
            EXPECT_GT(hi[k], lamp[k]);
        }
        // A small diagonal shows that the box holds one compact housing and not stray geometry
        // that merely surrounds the point.
        EXPECT_LT(glm::length(hi - lo), 1.0f);
    }

    LoadedModel arrow = load("data/models/arrow2.obj");
    ASSERT_TRUE(arrow.ok);
    EXPECT_NEAR(arrow.hi.z - arrow.lo.z, 1.5f, 0.2f);
    // It points along +Z: the wide head is in front of the middle.
    float headWidth = 0, tailWidth = 0;
    // Splits the length in two; vertices exactly on the middle count as tail. Width is the largest
    // distance from the axis in x alone.
    float mid = 0.5f * (arrow.lo.z + arrow.hi.z);
    for (auto& t : arrow.triangles)
        for (glm::vec3 p : {t.a, t.b, t.c})
            (p.z > mid ? headWidth : tailWidth) = std::max(p.z > mid ? headWidth : tailWidth, std::fabs(p.x));
    // With a tail 0.2 wide the head must exceed 0.3.
    EXPECT_GT(headWidth, tailWidth * 1.5f);
}

TEST(AssetsModels, StationKeepsClearOfTheShipStartAndItsTurningParts) {
    LoadedModel station = load("data/models/port/port_last_joined.obj");
    LoadedModel prop = load("data/models/Propeller/prop.obj");
    LoadedModel dish = load("data/models/Dish_OBJ/ComDish_Final.obj");
    ASSERT_TRUE(station.ok);
    ASSERT_TRUE(prop.ok);
    ASSERT_TRUE(dish.ok);
    EXPECT_GE(distance(glm::vec3(14, 8.2f, 1), station.triangles), 4.0f);

    // Each turning part sweeps a cylinder about its mount's vertical axis; the station stays out of it.
    struct Turning {
        // Points at the local models above, which outlive the loop.
        const LoadedModel* model;
        glm::vec3 mount;
    };
    for (const Turning& t : {Turning{&prop, {0, -4.5f, 6.5f}}, Turning{&dish, {-4, 2.2f, 2.5f}}}) {
        // Measured about the model's own vertical axis, so the part must be modelled around its
        // origin; the mount is added only when sampling.
        float radius = 0, ylo = 1e30f, yhi = -1e30f;
        for (auto& tri : t.model->triangles)
            for (glm::vec3 p : {tri.a, tri.b, tri.c}) {
                // Turning about y changes neither this horizontal distance nor the height, so the
                // two together bound the swept cylinder.
                radius = std::max(radius, std::hypot(p.x, p.z));
                ylo = std::min(ylo, p.y);
                yhi = std::max(yhi, p.y);
            }
        // Also guarantees that the outer ring passes the 0.8 cut below, so some samples are really
        // taken. The inner ring drops out for radii under about 1.33.
        EXPECT_GT(radius, 1.0f);
        // Sample the swept cylinder's outer surface and middle; the hull must not reach into it.
        for (int i = 0; i < 48; ++i)
            for (float f : {0.15f, 0.5f, 0.85f})
                for (float rr : {radius, radius * 0.6f}) {
                    // 48 steps of 7.5 degrees.
                    float a = 6.2831853f * i / 48;
                    // Skip the band where the part is fixed to its mount (its own hub).
                    if (rr < 0.8f)
                        continue;
                    // The height fractions stay off both ends of the cylinder: for a part from -1
                    // to 1, 0.15 samples at -0.7.
                    glm::vec3 p = t.mount + glm::vec3(rr * std::cos(a), ylo + (yhi - ylo) * f, rr * std::sin(a));
                    EXPECT_GT(distance(p, station.triangles), 0.05f) << "at " << p.x << " " << p.y << " " << p.z;
                }
    }
}
