#include "battle/view/capture/OccupyPointProgress.h"

#include <algorithm>

#include "foundation/CommonFunc.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace naval {

namespace {

constexpr const char* kTemplate = "Effects/OccupyPoint/OccupyPointProgress";

float Scale(FInt radius) {
    return 2.0f * static_cast<float>(radius.ToInt());
}

}  // namespace

OccupyPointProgress* OccupyPointProgress::Create(Transform* parent) {
    GameObject* ring = nullptr;
    if (const GameObject* asset = CommonFunc::LoadResources(kTemplate))
        ring = Template::Instantiate(asset, parent);
    if (ring == nullptr) {
        ring = GameObject::Create("OccupyPointProgress", parent);
        if (ring == nullptr) return nullptr;
        GameObject::Create("Ring", ring->transform())->AddComponent<MeshRenderer>();
    }
    ring->transform()->SetLocalPosition({});
    if (auto* existing = ring->GetComponent<OccupyPointProgress>()) return existing;
    return ring->AddComponent<OccupyPointProgress>();
}

void OccupyPointProgress::Awake() {
    // The renderer's own material, never one shared between rings.
    if (auto* renderer = gameObject()->GetComponentInChildren<MeshRenderer>(true)) {
        material0 = renderer->material();
        ProgressObj = renderer->gameObject();
    }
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
}

void OccupyPointProgress::SetFullEffect(WarRoleOwn owner) {
    if (static_cast<int32_t>(owner) == tNowOwn) return;
    if (ProgressObj != nullptr) ProgressObj->SetActive(false);
    if (fullEffectObj != nullptr) Object::Destroy(fullEffectObj);
    fullEffectObj = nullptr;
    const int32_t effect = owner == WarRoleOwn::Neutral ? 1011 : owner == WarRoleOwn::BlueTeam ? 1010 : 1009;
    if (MakeEffect) fullEffectObj = MakeEffect(transform(), effect);
    if (fullEffectObj != nullptr) {
        const float s = Scale(Radius);
        fullEffectObj->transform()->SetLocalScale({s, s, s});
    }
}

}  // namespace naval
