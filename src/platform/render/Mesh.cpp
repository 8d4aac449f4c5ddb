/*
 * Builds the named primitive meshes in code and answers which run of indices a sub-mesh covers.
 * Primitive looks the name up in a cache that lives as long as the program and calls Build only on
 * the first request, so later requests for that name return the same pointer. Build appends to the
 * vertex, normal and uv lists in step, since one index addresses all three, and then adds
 * triangles that refer to those entries.
 */
#include "platform/render/Mesh.h"

#include <cmath>
#include <map>
#include <memory>
#include <numbers>
#include <string>

namespace naval {

namespace {

// Here u and v are half extents: the corners lie at c plus or minus each, so u = {5, 0, 0} gives a
// side 10 long. The normal is stored as passed, neither derived from u and v nor normalised.
void Quad(Mesh& m, Vector3 c, Vector3 u, Vector3 v, Vector3 n) {
    // Taken before the pushes, so the indices are relative to what the mesh already holds: the
    // second face of a cube has base 4 and adds 4, 5, 6, 6, 7, 4.
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    const Vector3 p[4] = {c - u - v, c - u + v, c + u + v, c + u - v};
    const Vector2 t[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (int i = 0; i < 4; ++i) {
        m.vertices.push_back(p[i]);
        m.normals.push_back(n);
        m.uv.push_back(t[i]);
    }
    m.triangles.insert(m.triangles.end(), {base, base + 1, base + 2, base + 2, base + 3, base});
}

std::unique_ptr<Mesh> Build(std::string_view name) {
    auto m = std::make_unique<Mesh>(std::string(name));
    constexpr float kPi = std::numbers::pi_v<float>;
    // Each face brings its own four vertices, 24 in all with 36 indices, because a corner shared
    // between faces could hold only one normal and one uv.
    if (name == "Cube") {
        const float h = 0.5f;
        Quad(*m, {0, 0, h}, {h, 0, 0}, {0, h, 0}, {0, 0, 1});
        Quad(*m, {0, 0, -h}, {-h, 0, 0}, {0, h, 0}, {0, 0, -1});
        Quad(*m, {h, 0, 0}, {0, 0, -h}, {0, h, 0}, {1, 0, 0});
        Quad(*m, {-h, 0, 0}, {0, 0, h}, {0, h, 0}, {-1, 0, 0});
        Quad(*m, {0, h, 0}, {h, 0, 0}, {0, 0, -h}, {0, 1, 0});
        Quad(*m, {0, -h, 0}, {h, 0, 0}, {0, 0, h}, {0, -1, 0});
    } else if (name == "Quad") {
        Quad(*m, {0, 0, 0}, {0.5f, 0, 0}, {0, 0.5f, 0}, {0, 0, -1});
    } else if (name == "Plane") {
        Quad(*m, {0, 0, 0}, {5, 0, 0}, {0, 0, -5}, {0, 1, 0});
    } else if (name == "Sphere") {
        const int rings = 12, segs = 24;
        // Both loops include their end value, giving 13 x 25 = 325 vertices. The last column
        // repeats the first position with u = 1 instead of 0; without it the last segment would
        // run the texture backwards from 23/24 to 0.
        for (int r = 0; r <= rings; ++r) {
            // Runs from 0 at the top (y = 0.5, v = 1) to pi at the bottom (y = -0.5, v = 0).
            const float phi = kPi * static_cast<float>(r) / static_cast<float>(rings);
            for (int s = 0; s <= segs; ++s) {
                const float th = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segs);
                const Vector3 n{std::sin(phi) * std::cos(th), std::cos(phi), std::sin(phi) * std::sin(th)};
                m->vertices.push_back(n * 0.5f);
                m->normals.push_back(n);
                m->uv.push_back({static_cast<float>(s) / segs, 1.0f - static_cast<float>(r) / rings});
            }
        }
        for (int r = 0; r < rings; ++r)
            for (int s = 0; s < segs; ++s) {
                // A row holds segs + 1 vertices, so b lies directly below a. For r = 1, s = 2: a =
                // 27, b = 52, and the triangles are 27, 52, 28 and 28, 52, 53.
                const auto a = static_cast<std::uint32_t>(r * (segs + 1) + s);
                const auto b = a + static_cast<std::uint32_t>(segs + 1);
                m->triangles.insert(m->triangles.end(), {a, b, a + 1, a + 1, b, b + 1});
            }
    } else if (name == "Cylinder") {
        const int segs = 24;
        for (int s = 0; s <= segs; ++s) {
            const float th = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segs);
            const Vector3 n{std::cos(th), 0, std::sin(th)};
            // The order matters to the indices below: the bottom vertex gets the even index and
            // the top one the odd, so column s starts at 2 * s.
            for (float y : {-1.0f, 1.0f}) {
                m->vertices.push_back({n.x * 0.5f, y, n.z * 0.5f});
                m->normals.push_back(n);
                m->uv.push_back({static_cast<float>(s) / segs, y > 0 ? 1.0f : 0.0f});
            }
        }
        for (int s = 0; s < segs; ++s) {
            const auto a = static_cast<std::uint32_t>(2 * s);
            m->triangles.insert(m->triangles.end(), {a, a + 1, a + 2, a + 2, a + 1, a + 3});
        }
        // The caps repeat the rim positions with vertices of their own, because their normals
        // point along the axis while the side's point outwards. As y is -1 or 1, it serves as both
        // height and unit normal.
        for (float y : {-1.0f, 1.0f}) {
            const auto center = static_cast<std::uint32_t>(m->vertices.size());
            m->vertices.push_back({0, y, 0});
            m->normals.push_back({0, y, 0});
            m->uv.push_back({0.5f, 0.5f});
            for (int s = 0; s <= segs; ++s) {
                const float th = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segs);
                m->vertices.push_back({std::cos(th) * 0.5f, y, std::sin(th) * 0.5f});
                m->normals.push_back({0, y, 0});
                m->uv.push_back({0.5f + std::cos(th) * 0.5f, 0.5f + std::sin(th) * 0.5f});
            }
            // The rim follows the centre vertex, so the last segment, s = 23, joins center + 24 to
            // center + 25, the repeated first rim point.
            for (int s = 0; s < segs; ++s)
                m->triangles.insert(m->triangles.end(), {center, center + 1 + static_cast<std::uint32_t>(s),
                                                         center + 2 + static_cast<std::uint32_t>(s)});
        }
    } else if (name == "Ring") {
        // A band of a tenth of the outer radius, so a ring scaled to a range stays a ring.
        const int segs = 64;
        const float outer = 0.5f, inner = 0.45f;
        for (int s = 0; s <= segs; ++s) {
            const float th = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segs);
            const float c = std::cos(th), sn = std::sin(th);
            for (float r : {inner, outer}) {
                m->vertices.push_back({c * r, 0, sn * r});
                m->normals.push_back({0, 1, 0});
                // The exact float comparison holds because r is a copy of one of the two
                // constants, not a computed value.
                m->uv.push_back({static_cast<float>(s) / segs, r == outer ? 1.0f : 0.0f});
            }
        }
        for (int s = 0; s < segs; ++s) {
            const auto a = static_cast<std::uint32_t>(2 * s);
            m->triangles.insert(m->triangles.end(), {a, a + 2, a + 1, a + 1, a + 2, a + 3});
        }
    } else {
        return nullptr;
    }
    return m;
}

}  // namespace

// Without sub-meshes the index is ignored and the whole list returned, whatever i is. Otherwise an
// index out of range gives an empty run (first 0, count 0).
Mesh::SubMesh Mesh::GetSubMesh(int i) const {
    if (subMeshes.empty()) return {0, static_cast<std::uint32_t>(triangles.size())};
    if (i < 0 || i >= static_cast<int>(subMeshes.size())) return {};
    return subMeshes[static_cast<std::size_t>(i)];
}

const Mesh* Mesh::Primitive(std::string_view name) {
    static std::map<std::string, std::unique_ptr<Mesh>, std::less<>> cache;
    auto it = cache.find(name);
    // A name Build doesn't know is stored too, with a null mesh, so asking again doesn't repeat
    // the attempt.
    if (it == cache.end()) it = cache.emplace(std::string(name), Build(name)).first;
    return it->second.get();
}

}  // namespace naval
