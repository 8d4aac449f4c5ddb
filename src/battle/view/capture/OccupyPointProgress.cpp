#include "battle/view/capture/OccupyPointProgress.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "foundation/CommonFunc.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace naval {

namespace {

constexpr const char* kTemplate = "Effects/OccupyPoint/OccupyPointProgress";
// The owner's part of the circle stays fainter than the running capture.
constexpr float kRestAlpha = 0.45f;

float Scale(FInt radius) {
    return 2.0f * static_cast<float>(radius.ToInt());
}

// A flat annulus piece from turn a0 to a1 (0..1, clockwise from +z seen from above), radius 0.5.
void AddArc(Mesh& m, float a0, float a1) {
    if (a1 <= a0) return;
    const int segments = std::max(1, static_cast<int>(std::ceil((a1 - a0) * OccupyPointProgress::kSegments)));
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    constexpr float kTurn = 2.0f * std::numbers::pi_v<float>;
    for (int s = 0; s <= segments; ++s) {
        const float a = kTurn * (a0 + (a1 - a0) * static_cast<float>(s) / static_cast<float>(segments));
        const float x = std::sin(a) * 0.5f;
        const float z = std::cos(a) * 0.5f;
        m.vertices.push_back({x, 0.0f, z});
        m.vertices.push_back({x * OccupyPointProgress::kInner, 0.0f, z * OccupyPointProgress::kInner});
        for (int k = 0; k < 2; ++k) m.normals.push_back({0.0f, 1.0f, 0.0f});
        const float u = static_cast<float>(s) / static_cast<float>(segments);
        m.uv.push_back({u, 1.0f});
        m.uv.push_back({u, 0.0f});
    }
    for (int s = 0; s < segments; ++s) {
        const auto o = base + static_cast<std::uint32_t>(2 * s);
        m.triangles.insert(m.triangles.end(), {o, o + 1, o + 2, o + 2, o + 1, o + 3});
    }
}

}  // namespace

OccupyPointProgress::OccupyPointProgress() = default;

OccupyPointProgress::~OccupyPointProgress() = default;

OccupyPointProgress* OccupyPointProgress::Create(Transform* parent) {
    GameObject* ring = nullptr;
    if (const GameObject* asset = CommonFunc::LoadResources(kTemplate))
        ring = Template::Instantiate(asset, parent);
    if (ring == nullptr) ring = GameObject::Create("OccupyPointProgress", parent);
    if (ring == nullptr) return nullptr;
    // A template whose renderer did not come (its type unknown here) draws with a plain one.
    if (ring->GetComponentInChildren<MeshRenderer>(true) == nullptr) {
        auto* plain = GameObject::Create("Ring", ring->transform())->AddComponent<MeshRenderer>();
        plain->material()->SetBlend(Material::Blend::Alpha);
    }
    ring->transform()->SetLocalPosition({});
    if (auto* existing = ring->GetComponent<OccupyPointProgress>()) return existing;
    return ring->AddComponent<OccupyPointProgress>();
}

void OccupyPointProgress::Awake() {
    // The renderer's own materials, never ones shared between rings: the fill and the rest.
    renderer_ = gameObject()->GetComponentInChildren<MeshRenderer>(true);
    if (renderer_ == nullptr) return;
    // Drawn in their own colours whatever the light: a mark on the water, not a lit surface.
    renderer_->material()->SetShader("Unlit");
    // Over the other marks on the water (a ship's range tip), whichever is nearer the camera.
    renderer_->material()->SetBlend(Material::Blend::Alpha);
    renderer_->material()->renderQueue = Material::kTransparentQueue + 10;
    const Material* made = renderer_->material();
    renderer_->SetMaterials({made, made});
    material0 = renderer_->material();
    ProgressObj = renderer_->gameObject();
    mesh_ = std::make_unique<Mesh>("OccupyPointRing");
    renderer_->mesh = mesh_.get();
    Redraw();
}

void OccupyPointProgress::OnDestroy() {
    // The renderer is freed with this object's subtree, never before this runs.
    if (renderer_ != nullptr && renderer_->mesh == mesh_.get()) renderer_->mesh = nullptr;
    if (auto gone = std::move(onGone)) gone();
}

void OccupyPointProgress::Init(FInt radius) {
    Radius = radius;
    const float s = Scale(radius);
    if (ProgressObj != nullptr) ProgressObj->transform()->SetLocalScale({s, s, s});
}

void OccupyPointProgress::SetProgress(WarRoleOwn owner, ProgressDirection dir, float n) {
    if (material0 == nullptr) return;
    Color c = material0->GetColor("_dise");
    if (owner == WarRoleOwn::Neutral)
        c = ColorYellow;
    else if (owner == WarRoleOwn::BlueTeam)
        c = ColorBlue;
    else if (owner == WarRoleOwn::RedTeam)
        c = ColorRed;
    if (dir == ProgressDirection::R_B || dir == ProgressDirection::B_R) {
        material0->SetColor("_biaomianse", dir == ProgressDirection::R_B ? ColorRed : ColorBlue);
        material0->SetColor("_dise", c);
    }
    progress = std::clamp(n, 0.0f, 1.0f);
    if (progress != 0.0f) {
        if (ProgressObj != nullptr) ProgressObj->SetActive(true);
        if (fullEffectObj != nullptr) fullEffectObj->SetActive(false);
        material0->SetFloat("_kongzhiqi", progress);
    } else {
        if (ProgressObj != nullptr) ProgressObj->SetActive(false);
        SetFullEffect(owner);
        if (fullEffectObj != nullptr &&
            (static_cast<int32_t>(owner) != tNowOwn || static_cast<int32_t>(dir) != tdir))
            fullEffectObj->SetActive(true);
    }
    tNowOwn = static_cast<int32_t>(owner);
    tdir = static_cast<int32_t>(dir);
    Redraw();
}

void OccupyPointProgress::SetFullEffect(WarRoleOwn owner) {
    if (static_cast<int32_t>(owner) == tNowOwn) return;
    if (ProgressObj != nullptr) ProgressObj->SetActive(false);
    if (fullEffectObj != nullptr) Object::Destroy(fullEffectObj);
    fullEffectObj = nullptr;
    const int32_t effect = owner == WarRoleOwn::Neutral ? 1011 : owner == WarRoleOwn::BlueTeam ? 1010 : 1009;
    if (MakeEffect) fullEffectObj = MakeEffect(transform(), effect);
    if (fullEffectObj != nullptr) {
        // Spread over the point, not raised with it: the owner's colour lies on the water under
        // the ships, whatever the point's size.
        const float s = Scale(Radius);
        fullEffectObj->transform()->SetLocalScale({s, 1.0f, s});
    }
}

void OccupyPointProgress::Redraw() {
    if (renderer_ == nullptr || mesh_ == nullptr || material0 == nullptr) return;
    const float fill = std::clamp(material0->GetFloat("_kongzhiqi"), 0.0f, 1.0f);
    const Color owner = material0->HasProperty("_dise") ? material0->GetColor("_dise") : ColorYellow;
    const Color attacker = material0->HasProperty("_biaomianse") ? material0->GetColor("_biaomianse") : owner;
    material0->SetColor(attacker);
    const std::vector<Material*> materials = renderer_->materials();
    if (materials.size() > 1) materials[1]->SetColor({owner.r, owner.g, owner.b, owner.a * kRestAlpha});
    Mesh& m = *mesh_;
    m.vertices.clear();
    m.normals.clear();
    m.uv.clear();
    m.triangles.clear();
    m.subMeshes.clear();
    AddArc(m, 0.0f, fill);
    const auto filled = static_cast<std::uint32_t>(m.triangles.size());
    AddArc(m, fill, 1.0f);
    m.subMeshes = {{0, filled}, {filled, static_cast<std::uint32_t>(m.triangles.size()) - filled}};
    m.MarkChanged();
}

}  // namespace naval
