/*
 * Keeps one marker object per followed role and moves it to the role's mirror point. Follow takes
 * a marker from the type's pool or the template on a role's first call and only repositions it
 * after that; Release hands it back by role index. The mirror space is looked up when first needed
 * and its pointers are kept until Clear, which has to be called before the scene's objects are
 * used again from another scene.
 */
#include "battle/view/units/RoleMirrorView.h"

#include <algorithm>

#include "battle/roles/WarRole.h"
#include "battle/view/units/UnitLooks.h"
#include "foundation/CommonFunc.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/render/MeshRenderer.h"

namespace naval {

// Ends with both pointers set, creating whatever the scene lacks, so callers can use mirrors_
// directly afterwards.
bool RoleMirrorView::FindSpace() {
    if (roleMirror_ != nullptr && mirrors_ != nullptr) return true;
    roleMirror_ = GameObject::Find("RoleMirror");
    if (roleMirror_ == nullptr) {
        // A scene without the mirror space gets an empty one at the origin.
        GameObject* holder = GameObject::Create("RoleMirrorHolder");
        // The holder matters as a parent: GetlocalMirrorPosition takes its rotation from there.
        roleMirror_ = GameObject::Create("RoleMirror", holder->transform());
    }
    mirrors_ = CommonFunc::GetScenodeByName(roleMirror_, "Mirrors");
    if (mirrors_ == nullptr) mirrors_ = GameObject::Create("Mirrors", roleMirror_->transform());
    return true;
}

GameObject* RoleMirrorView::GetRoleMirrorObj(WarRoleType type) {
    if (type != WarRoleType::Hero && type != WarRoleType::Soldier && type != WarRoleType::Monster)
        return nullptr;
    FindSpace();
    std::vector<GameObject*>& pool = unusedPoolDic[static_cast<int32_t>(type)];
    GameObject* go = nullptr;
    if (pool.empty()) {
        const GameObject* templ = CommonFunc::LoadResources(MirrorPath);
        if (templ == nullptr) return nullptr;
        go = Template::Instantiate(templ, mirrors_->transform());
        if (go == nullptr) return nullptr;
        // A new marker starts inactive like a pooled one, so the caller activates both in the same
        // way.
        go->SetActive(false);
        SetLayerRecursively(go, kLayer);
    } else {
        // The marker that has waited longest goes out first.
        go = pool.front();
        pool.erase(pool.begin());
    }
    go->transform()->SetParent(mirrors_->transform(), false);
    go->transform()->SetLocalPosition(Vector3());
    return go;
}

// The type must be the one the marker was taken for, as it selects the pool. With three already
// waiting, a fourth is destroyed.
void RoleMirrorView::ReleaseObject(WarRoleType type, GameObject* go) {
    if (go == nullptr) return;
    go->SetActive(false);
    std::vector<GameObject*>& pool = unusedPoolDic[static_cast<int32_t>(type)];
    if (pool.size() < memoryCount)
        pool.push_back(go);
    else
        Object::Destroy(go);
}

void RoleMirrorView::SetIcon(GameObject* gb, const WarRole& role) {
    if (gb == nullptr) return;
    // A hero's marker keeps the scale it already has.
    if (role.RoleType() != WarRoleType::Hero) gb->transform()->SetLocalScale(Vector3::one());
    // The camp tints (255, 255, 255), (0, 255, 255) and (255, 255, 0) saturate: full channels.
    Color tint{1.0f, 1.0f, 1.0f, 1.0f};
    // Any camp other than these two stays white.
    if (role.Own() == WarRoleOwn::BlueTeam) tint = Color{0.0f, 1.0f, 1.0f, 1.0f};
    if (role.Own() == WarRoleOwn::Neutral) tint = Color{1.0f, 1.0f, 0.0f, 1.0f};
    std::vector<MeshRenderer*> renderers;
    gb->GetComponentsInChildren<MeshRenderer>(renderers, true);
    for (MeshRenderer* r : renderers)
        if (r->material() != nullptr) r->material()->SetColor(tint);
}

// Without a rotation the point (3, 4) becomes (3, 4, -1). The holder's position plays no part.
Vector3 RoleMirrorView::GetlocalMirrorPosition(Vector2d p) const {
    const Transform* holder = roleMirror_ != nullptr ? roleMirror_->transform()->parent() : nullptr;
    const Quaternion q = holder != nullptr ? holder->rotation() : Quaternion::identity();
    return q * Vector3(p.x.ToFloat(), p.y.ToFloat(), -1.0f);
}

Vector3 RoleMirrorView::SceneOffset() const {
    // Zero until the mirror space has been found.
    if (roleMirror_ == nullptr || mirrors_ == nullptr) return {};
    return mirrors_->transform()->localPosition() + roleMirror_->transform()->localPosition();
}

void RoleMirrorView::Follow(const WarRole& role) {
    const int32_t index = role.GetRoleIndex();
    auto it = live_.find(index);
    if (it == live_.end()) {
        GameObject* go = GetRoleMirrorObj(role.RoleType());
        // Nothing is entered in live_ on failure, so the next call tries again.
        if (go == nullptr) return;
        go->SetActive(true);
        // Scale and tint are set just once, when the marker is taken; later calls only move it.
        SetIcon(go, role);
        it = live_.emplace(index, Live{role.RoleType(), go}).first;
    }
    // The battle moves its mirror point on sight steps; the marker shows that point.
    const TRoleMirror* mirror = role.RoleMirror();
    it->second.obj->transform()->SetLocalPosition(
        GetlocalMirrorPosition(mirror != nullptr ? mirror->MirrorPosition() : role.GetPoint2d()));
}

void RoleMirrorView::Release(int32_t roleIndex) {
    auto it = live_.find(roleIndex);
    if (it == live_.end()) return;
    // The type was saved with the marker, so the role itself need not exist any more.
    ReleaseObject(it->second.type, it->second.obj);
    live_.erase(it);
}

// Drops the pointers without destroying the objects. The next marker request looks the mirror
// space up again.
void RoleMirrorView::Clear() {
    live_.clear();
    unusedPoolDic.clear();
    roleMirror_ = mirrors_ = nullptr;
}

GameObject* RoleMirrorView::MarkerOf(int32_t roleIndex) const {
    auto it = live_.find(roleIndex);
    return it != live_.end() ? it->second.obj : nullptr;
}

std::size_t RoleMirrorView::PoolSize(WarRoleType type) const {
    // Uses find, since indexing would add an empty pool and is not possible in a const method.
    auto it = unusedPoolDic.find(static_cast<int32_t>(type));
    return it != unusedPoolDic.end() ? it->second.size() : 0;
}

}  // namespace naval
