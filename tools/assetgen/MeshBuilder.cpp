// SPDX-License-Identifier: GPL-3.0-or-later
#include "MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_inverse.hpp>

// Collects triangles in named groups, building larger shapes from a few primitives. Boxes, lathes
// and slabs become stacks of rings that loft joins; its faces, like the discs and quads, end in
// triangle(), which applies the top matrix of the stack and files the corners under the current
// group. Because push multiplies on the right, the newest matrix acts on a point first. Matrices
// and group must be set before a shape is added, since stored vertices are already transformed.
void MeshBuilder::push(const glm::mat4& m) { stack.push_back(stack.back() * m); }
void MeshBuilder::pop()
{
    // The bottom matrix stays, so stack.back() remains valid even after one pop too many.
    if (stack.size() > 1) stack.pop_back();
}

// Projects the point along the normal's largest component; ties go to x, then y. The sign flips u,
// or v on horizontal faces, so that opposite sides are not mirrored: at p.x = 2, a face towards +Z
// gets u = 2 / tileSize and one towards -Z gets -2 / tileSize.
glm::vec2 MeshBuilder::boxUv(glm::vec3 p, glm::vec3 n) const
{
    glm::vec3 a = glm::abs(n);
    glm::vec2 uv;
    if (a.x >= a.y && a.x >= a.z)
        uv = glm::vec2(n.x > 0 ? -p.z : p.z, p.y);
    else if (a.y >= a.z)
        uv = glm::vec2(p.x, n.y > 0 ? -p.z : p.z);
    else
        uv = glm::vec2(n.z > 0 ? p.x : -p.x, p.y);
    return uv / tileSize;
}

void MeshBuilder::triangle(const Vertex& a, const Vertex& b, const Vertex& c)
{
    const glm::mat4& m = stack.back();
    // The inverse transpose keeps normals perpendicular to their faces under uneven scaling, where
    // the matrix itself would tilt them. It needs an invertible matrix.
    glm::mat3 nm = glm::inverseTranspose(glm::mat3(m));
    auto& out = tris[current];
    for (const Vertex* v : {&a, &b, &c}) {
        Vertex t;
        t.p = glm::vec3(m * glm::vec4(v->p, 1.0f));
        t.n = glm::normalize(nm * v->n);
        t.uv = v->uv;
        out.push_back(t);
    }
}

void MeshBuilder::flatTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c)
{
    glm::vec3 n = glm::cross(b - a, c - a);
    // Zero-area triangles have no normal and are dropped. Lofts rely on this where two ring points
    // coincide, as on the inset rings of box().
    if (glm::length(n) < 1e-12f) return;
    n = glm::normalize(n);
    // Box mapping in model space keeps one texel density across transformed parts.
    const glm::mat4& m = stack.back();
    glm::vec3 wn = glm::normalize(glm::inverseTranspose(glm::mat3(m)) * n);
    auto uv = [&](glm::vec3 p) { return boxUv(glm::vec3(m * glm::vec4(p, 1.0f)), wn); };
    triangle({a, uv(a), n}, {b, uv(b), n}, {c, uv(c), n});
}

// Corners go round the outline, and the split runs from a to c. Each half gets its own normal, so
// a quad that is not planar shows a fold there.
void MeshBuilder::flatQuad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d)
{
    flatTriangle(a, b, c);
    flatTriangle(a, c, d);
}

void MeshBuilder::uvQuad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec2 ua, glm::vec2 ub, glm::vec2 uc,
                         glm::vec2 ud)
{
    // One normal from a, b and c serves both halves, so these three must not lie on one line.
    glm::vec3 n = glm::normalize(glm::cross(b - a, c - a));
    triangle({a, ua, n}, {b, ub, n}, {c, uc, n});
    triangle({a, ua, n}, {c, uc, n}, {d, ud, n});
}

void MeshBuilder::box(glm::vec3 c, glm::vec3 h, float b)
{
    // A chamfered box is the loft of four rectangles: bottom inset, two full rims, top inset.
    auto rect = [&](float y, float inset) {
        glm::vec3 e = h - glm::vec3(inset, 0, inset);
        return Ring{c + glm::vec3(e.x, y, -e.z), c + glm::vec3(-e.x, y, -e.z), c + glm::vec3(-e.x, y, e.z),
                    c + glm::vec3(e.x, y, e.z)};
    };
    if (b <= 0.0f) {
        loft({rect(-h.y, 0), rect(h.y, 0)}, true, true, true, false);
        return;
    }
    // Rims as octagons so the vertical edges are chamfered too.
    auto oct = [&](float y, float inset) {
        glm::vec3 e = h - glm::vec3(inset, 0, inset);
        // The corner cut shrinks as the ring moves in: full b on the rims, 0 on the inset end
        // rings. There both points of a corner coincide, yet the ring keeps its eight points,
        // which loft needs to pair rings by index.
        float bx = std::max(b - inset, 0.0f);
        Ring r;
        // Same winding as circleRing, so the loft faces outward.
        glm::vec2 corners[4] = {{1, -1}, {-1, -1}, {-1, 1}, {1, 1}};
        for (int i = 0; i < 4; ++i) {
            glm::vec2 s = corners[i], s2 = corners[(i + 1) % 4];
            glm::vec3 p(s.x * e.x, y, s.y * e.z);
            // Two points per corner: leaving along the edge to the next corner.
            glm::vec3 dir = glm::normalize(glm::vec3(s2.x - s.x, 0, s2.y - s.y));
            // Points back to the previous corner. For h = (1, 1, 1), b = 0.1 and corner (1, -1),
            // the rim points lie at (1, -0.9) and (0.9, -1) in x and z.
            glm::vec3 back = -glm::normalize(glm::vec3(s.x - corners[(i + 3) % 4].x, 0, s.y - corners[(i + 3) % 4].y));
            r.push_back(c + p + back * bx);
            r.push_back(c + p + dir * bx);
        }
        // Remove duplicates when there is no chamfer at this level.
        return r;
    };
    loft({oct(-h.y, b), oct(-h.y + b, 0), oct(h.y - b, 0), oct(h.y, b)}, true, true, true, false);
}

// Joins neighbouring rings point by point, so every ring needs as many points as the first. Sides
// face outward when rings wound like circleRing are listed upward. Fewer than two rings yield
// nothing, not even caps.
void MeshBuilder::loft(const std::vector<Ring>& rings, bool closed, bool capStart, bool capEnd, bool smooth,
                       bool cylinderUv)
{
    if (rings.size() < 2) return;
    const size_t n = rings[0].size();
    const size_t seg = closed ? n : n - 1;
    auto faceNormal = [&](size_t r, size_t i) {
        const Ring& A = rings[r];
        const Ring& B = rings[r + 1];
        size_t j = (i + 1) % n;
        // Adding the normals at two opposite corners still gives a direction when one of the ring
        // edges has shrunk to a point; if both vanish, +Y stands in to avoid dividing by zero.
        glm::vec3 v = glm::cross(A[j] - A[i], B[i] - A[i]) + glm::cross(B[j] - B[i], B[j] - A[j]);
        float l = glm::length(v);
        return l > 1e-12f ? v / l : glm::vec3(0, 1, 0);
    };
    std::vector<float> along(rings.size(), 0.0f);
    for (size_t r = 1; r < rings.size(); ++r) {
        glm::vec3 ca(0), cb(0);
        for (size_t i = 0; i < n; ++i)
            ca += rings[r - 1][i], cb += rings[r][i];
        // Distance between ring centres, summed up, becomes v for cylinder mapping. Rings with a
        // common centre therefore share one v.
        along[r] = along[r - 1] + glm::length(cb - ca) / float(n);
    }
    for (size_t r = 0; r + 1 < rings.size(); ++r) {
        for (size_t i = 0; i < seg; ++i) {
            size_t j = (i + 1) % n;
            glm::vec3 a = rings[r][i], b = rings[r][j], c = rings[r + 1][j], d = rings[r + 1][i];
            if (!smooth && !cylinderUv) {
                flatQuad(a, b, c, d);
                continue;
            }
            glm::vec3 fn = faceNormal(r, i);
            glm::vec3 ni = fn, nj = fn;
            if (smooth) {
                // Normals are averaged around the ring only, so edges between successive rings
                // stay sharp. Adding seg before subtracting 1 keeps the unsigned index from going
                // below zero, and the ends of an open strip keep their face normal.
                size_t prev = (i + seg - 1) % seg, next = (i + 1) % seg;
                if (closed || i > 0) ni = glm::normalize(fn + faceNormal(r, prev));
                if (closed || i + 1 < seg) nj = glm::normalize(fn + faceNormal(r, next));
            }
            glm::vec2 ua, ub, uc, ud;
            if (cylinderUv) {
                // u1 comes from i + 1 and not from the wrapped j: with 8 segments the last face
                // runs from 0.875 to 1 instead of back to 0.
                float u0 = float(i) / float(seg), u1 = float(i + 1) / float(seg);
                float v0 = along[r] / tileSize, v1 = along[r + 1] / tileSize;
                ua = {u0, v0}, ub = {u1, v0}, uc = {u1, v1}, ud = {u0, v1};
            } else {
                const glm::mat4& m = stack.back();
                // boxUv looks only at the normal's largest component and its sign, so the length
                // of this vector does not matter.
                auto uv = [&](glm::vec3 p) { return boxUv(glm::vec3(m * glm::vec4(p, 1)), glm::mat3(m) * fn); };
                ua = uv(a), ub = uv(b), uc = uv(c), ud = uv(d);
            }
            triangle({a, ua, ni}, {b, ub, nj}, {c, uc, nj});
            triangle({a, ua, ni}, {c, uc, nj}, {d, ud, ni});
        }
    }
    // A fan around the mean of the ring's points, so each edge must be visible from there. The
    // start cap is flipped to face away from the body. Flat normals keep the rim sharp even when
    // the sides are smooth.
    auto cap = [&](const Ring& ring, bool flip) {
        glm::vec3 centre(0);
        for (auto& p : ring)
            centre += p;
        centre /= float(ring.size());
        for (size_t i = 0; i < n; ++i) {
            size_t j = (i + 1) % n;
            if (!closed && j == 0) break;
            if (flip)
                flatTriangle(centre, ring[j], ring[i]);
            else
                flatTriangle(centre, ring[i], ring[j]);
        }
    };
    if (capStart) cap(rings.front(), true);
    if (capEnd) cap(rings.back(), false);
}

// Each profile point is (radius, height), and the profile must not be empty. Listed from bottom to
// top, it faces outward.
void MeshBuilder::lathe(const std::vector<glm::vec2>& profile, int segments, bool smooth, bool cylinderUv, bool open)
{
    std::vector<Ring> rings;
    // A radius of 0 is raised slightly so that the ring's points stay distinct and the faces at
    // the tip keep usable normals. Such ends stay below the cap threshold and get no cap.
    for (auto& p : profile)
        rings.push_back(circleRing(std::max(p.x, 1e-4f), p.y, segments));
    loft(rings, true, !open && profile.front().x > 1e-3f, !open && profile.back().x > 1e-3f, smooth, cylinderUv);
}

// Lies in the plane z = 0 and faces +Z. With uvCenter (0.5, 0.5) and uvRadius 0.5, the rim point
// at angle 0 gets (1, 0.5).
void MeshBuilder::disc(float radius, int segments, glm::vec2 uvCenter, float uvRadius)
{
    const float tau = 6.2831853f;
    glm::vec3 n(0, 0, 1);
    for (int i = 0; i < segments; ++i) {
        float a0 = tau * i / segments, a1 = tau * (i + 1) / segments;
        glm::vec2 d0(std::cos(a0), std::sin(a0)), d1(std::cos(a1), std::sin(a1));
        triangle({glm::vec3(0), uvCenter, n}, {glm::vec3(d0 * radius, 0), uvCenter + d0 * uvRadius, n},
                 {glm::vec3(d1 * radius, 0), uvCenter + d1 * uvRadius, n});
    }
}

void MeshBuilder::slab(const std::vector<glm::vec2>& outline, float t, float bevel)
{
    auto ring = [](const std::vector<glm::vec2>& poly, float y) {
        Ring r;
        for (auto& p : poly)
            r.push_back(glm::vec3(p.x, y, p.y));
        return r;
    };
    // Lofts expect the winding of circleRing: negative signed area in (x, z).
    std::vector<glm::vec2> poly = outline;
    float area = 0;
    for (size_t i = 0; i < poly.size(); ++i) {
        glm::vec2 a = poly[i], c = poly[(i + 1) % poly.size()];
        area += a.x * c.y - c.x * a.y;
    }
    if (area > 0) std::reverse(poly.begin(), poly.end());
    // Taken after the possible reversal, so that inner and poly have the same winding and match
    // corner by corner.
    std::vector<glm::vec2> inner = insetConvex(poly, bevel);
    // The bevel's height is capped to leave an upright wall, while its inset is not: t = 0.2 and
    // bevel = 0.15 give h = 0.1 and b = 0.09, so the wall runs from -0.01 to 0.01.
    float h = t * 0.5f, b = std::min(bevel, h * 0.9f);
    loft({ring(inner, -h), ring(poly, -h + b), ring(poly, h - b), ring(inner, h)}, true, true, true, false);
}

size_t MeshBuilder::triangleCount() const
{
    size_t c = 0;
    for (auto& g : tris)
        c += g.second.size() / 3;
    return c;
}

// Three entries per triangle, in the transformed space; corners shared by triangles appear
// repeatedly.
std::vector<glm::vec3> MeshBuilder::positions() const
{
    std::vector<glm::vec3> out;
    for (auto& g : tris)
        for (auto& v : g.second)
            out.push_back(v.p);
    return out;
}

void MeshBuilder::boundingBox(glm::vec3& lo, glm::vec3& hi) const
{
    // With no vertices these start values remain, leaving lo above hi.
    lo = glm::vec3(1e30f), hi = glm::vec3(-1e30f);
    for (auto& g : tris)
        for (auto& v : g.second)
            lo = glm::min(lo, v.p), hi = glm::max(hi, v.p);
}

void MeshBuilder::append(const MeshBuilder& other)
{
    std::string keep = current;
    for (auto& g : other.tris) {
        current = g.first;
        // The other builder's vertices carry its own transforms already; triangle() adds this
        // builder's top matrix on top. Group names are kept by switching current, which is
        // restored afterwards.
        for (size_t i = 0; i + 2 < g.second.size(); i += 3)
            triangle(g.second[i], g.second[i + 1], g.second[i + 2]);
    }
    current = keep;
}

// The first point is not repeated at the end; a closed loft wraps round by itself.
Ring circleRing(float radius, float y, int segments, float phase)
{
    Ring r;
    for (int i = 0; i < segments; ++i) {
        // Counter-clockwise seen from +Y, so lofts going upward face outward.
        float a = phase - 6.2831853f * float(i) / float(segments);
        r.push_back(glm::vec3(radius * std::cos(a), y, radius * std::sin(a)));
    }
    return r;
}

// Runs counter-clockwise seen from +Z, so lofts going towards +Z face outward.
Ring ellipseRingXY(glm::vec2 radii, float z, int segments, float squareness)
{
    Ring r;
    for (int i = 0; i < segments; ++i) {
        float a = 6.2831853f * float(i) / float(segments);
        float c = std::cos(a), s = std::sin(a);
        // Superellipse: squareness 0 = ellipse, towards 1 = rounded rectangle.
        float e = 2.0f / (2.0f + 6.0f * squareness);
        // The power is taken of the absolute value, as a negative base with a fractional exponent
        // gives NaN. At 45 degrees squareness 1 means e = 0.25, moving 0.707 out to about 0.917.
        float x = std::copysign(std::pow(std::fabs(c), e), c), y = std::copysign(std::pow(std::fabs(s), e), s);
        r.push_back(glm::vec3(x * radii.x, y * radii.y, z));
    }
    return r;
}

// Keeps the number and order of corners. Neighbouring corners must differ, since each edge is
// normalized.
std::vector<glm::vec2> insetConvex(const std::vector<glm::vec2>& poly, float d)
{
    const size_t n = poly.size();
    std::vector<glm::vec2> out(n);
    float area = 0;
    for (size_t i = 0; i < n; ++i) {
        glm::vec2 a = poly[i], b = poly[(i + 1) % n];
        area += a.x * b.y - b.x * a.y;
    }
    // Turns the edge normals inward for either winding.
    float side = area > 0 ? 1.0f : -1.0f;
    for (size_t i = 0; i < n; ++i) {
        glm::vec2 p = poly[(i + n - 1) % n], c = poly[i], q = poly[(i + 1) % n];
        glm::vec2 e0 = glm::normalize(c - p), e1 = glm::normalize(q - c);
        glm::vec2 n0 = side * glm::vec2(-e0.y, e0.x), n1 = side * glm::vec2(-e1.y, e1.x);
        glm::vec2 bis = n0 + n1;
        float l = glm::length(bis);
        // The two edges fold straight back on each other and their normals cancel, so there is no
        // bisector to follow.
        if (l < 1e-6f) {
            out[i] = c + n0 * d;
            continue;
        }
        bis /= l;
        float cosHalf = glm::dot(bis, n0);
        // Going d / cosHalf along the bisector moves both edges by d: a square corner with d = 0.1
        // travels 0.141. The floor of 0.2 limits sharp corners to 5 * d.
        out[i] = c + bis * (d / std::max(cosHalf, 0.2f));
    }
    return out;
}
