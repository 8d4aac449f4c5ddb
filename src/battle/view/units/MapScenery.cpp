#include "battle/view/units/MapScenery.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "battle/space/MapWalls.h"
#include "foundation/Constant.h"
#include "foundation/tables/WarLevelItem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Template.h"
#include "platform/engine/Time.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace naval {

namespace {

// Meshes outlive scenes: the GPU side keeps uploads by mesh, so a map's meshes are made
// once per process and shared by its battles.
std::map<std::string, std::vector<std::unique_ptr<Mesh>>>& MeshCache() {
    static std::map<std::string, std::vector<std::unique_ptr<Mesh>>> cache;
    return cache;
}

struct Look {
    float height;
    Color color;
};

Look LookOf(const MapWalls::Wall& w) {
    if (w.layer & MapWalls::LayerShallowWall) return {0.6f, {0.55f, 0.45f, 0.3f, 1.0f}};
    if (w.layer & MapWalls::LayerShallow) return {0.15f, {0.35f, 0.62f, 0.66f, 1.0f}};
    if (w.id.rfind("border", 0) == 0) return {1.5f, {0.4f, 0.38f, 0.36f, 1.0f}};
    return {3.0f, {0.5f, 0.58f, 0.32f, 1.0f}};
}

void AddQuad(Mesh& m, Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 n) {
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    for (const Vector3& v : {a, b, c, d}) {
        m.vertices.push_back(v);
        m.normals.push_back(n);
        m.uv.push_back({0.0f, 0.0f});
    }
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m.triangles.push_back(base + i);
}

// A prism over the polygon: a fan-triangulated top (the wall polygons are convex) and
// one quad per edge, both sides wound so that back-face culling keeps the outside.
std::unique_ptr<Mesh> Prism(const MapWalls::Wall& w, float height) {
    auto m = std::make_unique<Mesh>("Wall_" + w.id);
    const std::size_t n = w.corners.size();
    if (n < 3) return m;
    std::vector<Vector3> top;
    for (const Vector2d& c : w.corners) top.push_back({c.x.ToFloat(), height, c.y.ToFloat()});
    const auto base = static_cast<std::uint32_t>(m->vertices.size());
    for (const Vector3& v : top) {
        m->vertices.push_back(v);
        m->normals.push_back({0.0f, 1.0f, 0.0f});
        m->uv.push_back({0.0f, 0.0f});
    }
    // Corners run counter-clockwise in (x, z); seen from above (+y) that is clockwise.
    for (std::uint32_t i = 1; i + 1 < n; ++i) {
        m->triangles.push_back(base);
        m->triangles.push_back(base + i + 1);
        m->triangles.push_back(base + i);
    }
    for (std::size_t i = 0; i < n; ++i) {
        const Vector3 a = top[i], b = top[(i + 1) % n];
        const Vector3 a0{a.x, -0.5f, a.z}, b0{b.x, -0.5f, b.z};
        const float dx = b.x - a.x, dz = b.z - a.z;
        const float len = std::max(1e-6f, std::sqrt(dx * dx + dz * dz));
        const Vector3 out{dz / len, 0.0f, -dx / len};
        AddQuad(*m, a0, a, b, b0, out);
    }
    m->MarkChanged();
    return m;
}

// World units a second the small waves drift, along the swell's heading (x, z), and the
// world units one repeat of the wave texture covers.
constexpr float kWaveDrift = 1.2f;
constexpr float kWaveDirX = 0.8f, kWaveDirZ = 0.6f;
constexpr float kWaveTile = 16.0f;

MeshRenderer* Place(GameObject* parent, const std::string& name, const Mesh* mesh, Color color, Vector3 pos,
                    Vector3 scale) {
    GameObject* go = GameObject::Create(name, parent->transform());
    go->transform()->SetLocalPosition(pos);
    go->transform()->SetLocalScale(scale);
    auto* r = go->AddComponent<MeshRenderer>();
    r->mesh = mesh;
    if (r->material() != nullptr) r->material()->SetColor(color);
    return r;
}

}  // namespace

std::string MapScenery::CurrentMapName() {
    const WarLevelItem* row = WarLevelMgr::Instance().GetItem(Constant::WarlevelId);
    return row != nullptr ? row->WarLevel_MapName : std::string();
}

void MapScenery::Start() {
    if (sea_ != nullptr) return;  // already built
    const std::string map = CurrentMapName();
    if (map.empty()) return;
    if (PlaceModels(map)) return;
    if (const std::optional<MapWalls> walls = MapWalls::Load(map)) Build(*walls);
}

Vector4 MapScenery::WaveScroll(float time) {
    // The pattern moves along the heading when the lookup moves against it; kept in [0, 1)
    // so a long battle keeps the offset's precision.
    const auto wrap = [](float v) { return v - std::floor(v); };
    const float t = std::isfinite(time) ? time : 0.0f;
    const float d = -kWaveDrift * t / kWaveTile;
    return {1.0f, 1.0f, wrap(d * kWaveDirX), wrap(d * kWaveDirZ)};
}

void MapScenery::Update() {
    if (sea_ != nullptr && sea_->material() != nullptr)
        sea_->material()->SetVector("_MainTex_ST", WaveScroll(Time::time()));
}

bool MapScenery::PlaceModels(const std::string& map) {
    const GameObject* sea = Resources::Load<GameObject>("Model/Scene/Sea");
    const GameObject* walls = Resources::Load<GameObject>("Model/Scene/MapWalls_" + map);
    if (sea == nullptr || walls == nullptr) return false;
    GameObject* seaCopy = Template::Instantiate(sea, transform());
    GameObject* wallsCopy = Template::Instantiate(walls, transform());
    if (seaCopy == nullptr || wallsCopy == nullptr) return false;
    sea_ = seaCopy->GetComponentInChildren<MeshRenderer>(true);
    // Beyond the model's margin, open sea to the horizon.
    Place(gameObject(), "OpenSea", Mesh::Primitive("Plane"), {0.06f, 0.2f, 0.38f, 1.0f},
          {128.0f, -0.3f, 80.0f}, {256.0f, 1.0f, 160.0f});
    // One node per wall under the model's root.
    walls_ = static_cast<int>(wallsCopy->transform()->childCount());
    // The first frame already shows the texture repeating.
    Update();
    return true;
}

bool MapScenery::Build(const MapWalls& walls) {
    float maxX = 0.0f, maxZ = 0.0f;
    for (const MapWalls::Wall& w : walls.Walls()) {
        maxX = std::max(maxX, w.max.x.ToFloat());
        maxZ = std::max(maxZ, w.max.y.ToFloat());
    }
    if (walls.Walls().empty()) return false;
    // The sea: the map's water and, beyond the border, open sea to the horizon.
    sea_ = Place(gameObject(), "Sea", Mesh::Primitive("Plane"), {0.1f, 0.3f, 0.52f, 1.0f},
                 {maxX * 0.5f, 0.0f, maxZ * 0.5f}, {maxX / 10.0f, 1.0f, maxZ / 10.0f});
    Place(gameObject(), "OpenSea", Mesh::Primitive("Plane"), {0.06f, 0.2f, 0.38f, 1.0f},
          {maxX * 0.5f, -0.3f, maxZ * 0.5f}, {maxX, 1.0f, maxZ});
    // A key of the map and its walls: the same map in another battle shares the meshes.
    std::string key;
    for (const MapWalls::Wall& w : walls.Walls()) key += w.id + ";";
    std::vector<std::unique_ptr<Mesh>>& meshes = MeshCache()[key];
    if (meshes.empty())
        for (const MapWalls::Wall& w : walls.Walls()) meshes.push_back(Prism(w, LookOf(w).height));
    for (std::size_t i = 0; i < walls.Walls().size() && i < meshes.size(); ++i) {
        const MapWalls::Wall& w = walls.Walls()[i];
        Place(gameObject(), "Wall_" + w.id, meshes[i].get(), LookOf(w).color, {}, Vector3::one());
    }
    walls_ = static_cast<int>(walls.Walls().size());
    return true;
}

}  // namespace naval
