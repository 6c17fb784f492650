// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <glm/glm.hpp>
#include <map>
#include <string>
#include <vector>

struct Vertex {
    glm::vec3 p;
    glm::vec2 uv;
    glm::vec3 n;
};

// One closed or open ring of points, the building block of lofts.
using Ring = std::vector<glm::vec3>;

// Collects triangles per material, in model space. Every primitive goes through the current
// transform, and faces without explicit texture coordinates get box-mapped ones (texture tiles
// every `uvScale` model units), so parts of a model share a consistent texel density.
class MeshBuilder {
public:
    void material(const std::string& name) { current = name; }
    void uvScale(float unitsPerTile) { tileSize = unitsPerTile; }
    void push(const glm::mat4& m);
    void pop();

    void triangle(const Vertex& a, const Vertex& b, const Vertex& c);  // vertices in local space
    void flatTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c);          // box-mapped uv
    void flatQuad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d); // a b c d counter-clockwise
    void uvQuad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec2 ua, glm::vec2 ub, glm::vec2 uc,
                glm::vec2 ud);

    // Box with chamfered edges (bevel < half of the smallest extent).
    void box(glm::vec3 center, glm::vec3 half, float bevel);
    // Surface through consecutive rings of equal size. smooth: normals averaged around each ring.
    // Caps are fans from the ring centre. cylinderUv: u around, v along (tiles by uvScale).
    void loft(const std::vector<Ring>& rings, bool closed, bool capStart, bool capEnd, bool smooth,
              bool cylinderUv = false);
    // Solid of revolution about local +Y; profile points are (radius, y). Ends with a radius are
    // capped unless `open` (nozzles, dishes, lamp cans stay open).
    void lathe(const std::vector<glm::vec2>& profile, int segments, bool smooth, bool cylinderUv = false,
               bool open = false);
    // Flat disc in the local XY plane facing +Z with uv mapped radially into the unit square.
    void disc(float radius, int segments, glm::vec2 uvCenter, float uvRadius);
    // Slab with chamfered rim: a convex polygon (x, z) extruded from y = -t/2 to t/2.
    void slab(const std::vector<glm::vec2>& outline, float thickness, float bevel);

    size_t triangleCount() const;
    const std::map<std::string, std::vector<Vertex>>& groups() const { return tris; }
    std::vector<glm::vec3> positions() const;
    void boundingBox(glm::vec3& lo, glm::vec3& hi) const;
    // Appends another builder's triangles (already in model space) through the current transform.
    void append(const MeshBuilder& other);

private:
    glm::vec2 boxUv(glm::vec3 p, glm::vec3 n) const;
    std::string current = "default";
    float tileSize = 1.0f;
    std::vector<glm::mat4> stack{glm::mat4(1.0f)};
    std::map<std::string, std::vector<Vertex>> tris;
};

// Common rings.
Ring circleRing(float radius, float y, int segments, float phase = 0.0f);     // in XZ at height y
Ring ellipseRingXY(glm::vec2 radii, float z, int segments, float squareness); // in XY at depth z
std::vector<glm::vec2> insetConvex(const std::vector<glm::vec2>& poly, float d);
