/*
 * Keeps at most one live manager, which hands out a range tip per role and kind and passes
 * requests on to it. A request passes the checks for its kind, then a Creat method finds the
 * role's tip or copies the template, and the tip draws itself. Building and weapon tips hang under
 * the role's object and are found again through it, while skill and focus tips hang under the
 * effect parent when there is one and are found through the maps. The manager is tied to the
 * engine it was made in and is replaced once another engine is current.
 */
#include "battle/view/tips/RangeTipManager.h"

#include <algorithm>
#include <memory>

#include "battle/actions/units/Unit.h"
#include "battle/economy/ItemManagerForWarRole.h"
#include "battle/economy/WeaponItem.h"
#include "battle/roles/WarRole.h"
#include "battle/roles/WarRoleMgr.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"

namespace naval::TAction {

namespace {
std::unique_ptr<RangeTipManager> g_instance;

const GameObject* LoadTemplate(const std::string& path) {
    return path.empty() ? nullptr : Resources::Load<GameObject>(path);
}

template <class T>
T* FromMap(const std::map<int32_t, T*>& map, int32_t index) {
    const auto it = map.find(index);
    return it == map.end() ? nullptr : it->second;
}

// Without an engine this is 0, so a manager made then is kept until an engine with a different
// serial is current.
std::uint64_t CurrentEngine() {
    const Engine* engine = Engine::Current();
    return engine != nullptr ? engine->serial() : 0;
}

}  // namespace

// A manager made in an engine that is gone holds its freed templates and tips: it goes with it.
void RangeTipManager::DropIfOfAnotherEngine() {
    // Serials are compared and not addresses, because a new engine may be allocated where the old
    // one was.
    if (g_instance && g_instance->engine_ != CurrentEngine()) g_instance.reset();
}

// The path strings are declared ahead of the template pointers in the class, so they are already
// built when these initialisers read them. Templates are loaded just this once: a path changed
// later does not reload its template, but emptying it still stops the matching Creat method.
RangeTipManager::RangeTipManager()
    : engine_(CurrentEngine()),
      buildingTemplate_(LoadTemplate(_buildingTipPath)),
      weaponTemplate_(LoadTemplate(_weaponTipPath)),
      skillTemplate_(LoadTemplate(_skillTipPath)),
      focusTemplate_(LoadTemplate(_focusTipPath)) {}

RangeTipManager& RangeTipManager::Instance() {
    DropIfOfAnotherEngine();
    if (!g_instance) {
        // The component types are registered before the constructor loads the templates that carry
        // them.
        RegisterTipComponents();
        g_instance.reset(new RangeTipManager());
    }
    return *g_instance;
}

// Unlike Instance this does not create a manager, so the result is null before the first request,
// after Clear and after a change of engine.
RangeTipManager* RangeTipManager::CurrentInstance() {
    DropIfOfAnotherEngine();
    return g_instance.get();
}

void RangeTipManager::Clear() {
    g_instance.reset();
}

std::function<Transform*()>& RangeTipManager::EffectParent() {
    static std::function<Transform*()> parent;
    return parent;
}

// The role's own tip of that kind when its object or an active child has one; else a copy of
// the template under the role (or the effect parent). Tips under a role are always found through
// the role's object, so a role that has gone leaves nothing dangling here.
template <class T>
T* RangeTipManager::Make(WarRole* role, const GameObject* templ, std::map<int32_t, T*>& map,
                         bool underEffects) {
    GameObject* go = role != nullptr ? role->gameObject() : nullptr;
    if (go == nullptr) return nullptr;
    // A tip already under the role is reused and its map entry renewed, so repeated requests do
    // not stack copies there. A tip under the effect parent is out of reach of this search, which
    // is why the skill and focus methods look in their map first.
    if (T* own = go->GetComponentInChildren<T>(true)) {
        map[role->GetRoleIndex()] = own;
        return own;
    }
    if (templ == nullptr) return nullptr;
    // The parent is asked for at each creation; without a callback, or when it returns null, the
    // tip goes under the role instead.
    Transform* effects = underEffects && EffectParent() ? EffectParent()() : nullptr;
    Transform* parent = effects != nullptr ? effects : go->transform();
    GameObject* copy = Template::Instantiate(templ, parent, false);
    if (copy == nullptr) return nullptr;
    copy->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    copy->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    // Tips under the role keep the rotation their template gives them; those under the effect
    // parent start unturned.
    if (underEffects) copy->transform()->SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
    T* tip = copy->GetComponent<T>();
    if (tip != nullptr) map[role->GetRoleIndex()] = tip;
    return tip;
}

BuildingRangeTip* RangeTipManager::CreatBuildingTip(WarRole* role) {
    if (_buildingTipPath.empty()) return nullptr;
    return Make(role, buildingTemplate_, _buildingTips, false);
}

WeaponRangeTip* RangeTipManager::CreatWeaponTip(WarRole* role) {
    if (_weaponTipPath.empty()) return nullptr;
    return Make(role, weaponTemplate_, _weaponTips, false);
}

SkillRangeTip* RangeTipManager::CreatSkillTip(WarRole* role) {
    // The role's index is read before Make gets to do its own null check, so null has to be
    // stopped here.
    if (_skillTipPath.empty() || role == nullptr) return nullptr;
    if (SkillRangeTip* known = FromMap(_skillTips, role->GetRoleIndex())) return known;
    SkillRangeTip* tip = Make(role, skillTemplate_, _skillTips, true);
    // Under the effect parent the tip does not move with the role, so it is told whom to follow in
    // its LateUpdate.
    if (tip != nullptr) tip->SetRole(role);
    return tip;
}

FocusRangeTip* RangeTipManager::CreatFocusTip(WarRole* role) {
    if (_focusTipPath.empty() || role == nullptr) return nullptr;
    if (FocusRangeTip* known = FromMap(_focusTips, role->GetRoleIndex())) return known;
    // Made under the effect parent at once: a shown ring lives there anyway, and a role that
    // goes cannot take its ring along while the map still knows it.
    return Make(role, focusTemplate_, _focusTips, true);
}

void RangeTipManager::SetBuildingTip(WarRole* role, BuildingTipType type, FInt radius) {
    if (_disableBuild || role == nullptr) return;
    const Unit* unit = role->GetUnit();
    // Only architecture units have alert rings; for others this returns before a tip is made.
    if (unit == nullptr || unit->MainType() != UnitMainType::Architecture) return;
    if (BuildingRangeTip* tip = CreatBuildingTip(role)) tip->ShowTip(type, radius);
}

void RangeTipManager::SetWeaponTip(WarRole* role, WeaponTipType type, const ItemManagerForWarRole* items) {
    if (role == nullptr || !role->IsProtagonist()) return;
    std::vector<FInt> radii;
    if (type != WeaponTipType::Hide && items != nullptr) {
        for (const auto& item : items->ItemList) {
            if (item == nullptr || item->ItemType != ItemType_Enum::Weapon) continue;
            const auto* weapon = dynamic_cast<const WeaponItem*>(item.get());
            if (weapon == nullptr) continue;
            // Weapons of equal range share one ring, and the first one found sets the order:
            // ranges 10, 14, 10 give the list 10, 14.
            if (std::find(radii.begin(), radii.end(), weapon->AttackRange) == radii.end())
                radii.push_back(weapon->AttackRange);
        }
    }
    // Also reached with an empty list, so that Hide, or a role without weapons, clears the rings
    // shown before.
    SetWeaponTip(role, type, radii);
}

void RangeTipManager::SetWeaponTip(WarRole* role, WeaponTipType type, const std::vector<FInt>& radii) {
    if (role == nullptr || !role->IsProtagonist()) return;
    if (WeaponRangeTip* tip = CreatWeaponTip(role)) tip->ShowTip(type, radii);
}

// The shared gate of the three skill tip methods: they do nothing, or return null, unless the role
// is the protagonist with a unit and a skill and skill tips are not disabled.
bool RangeTipManager::SkillAllowed(const WarRole* role) const {
    return !_disableSkill && role != nullptr && role->Skill() != nullptr && role->GetUnit() != nullptr &&
           role->IsProtagonist();
}

void RangeTipManager::ShowSkillTip(WarRole* role, const SkillReleaseData& data) {
    if (!SkillAllowed(role)) return;
    if (SkillRangeTip* tip = CreatSkillTip(role)) tip->ShowTip(data);
}

void RangeTipManager::HideSkillTip(WarRole* role) {
    if (!SkillAllowed(role)) return;
    if (SkillRangeTip* tip = CreatSkillTip(role)) tip->HideAll();
}

SkillRangeTip* RangeTipManager::GetSkillTip(WarRole* role) {
    return SkillAllowed(role) ? CreatSkillTip(role) : nullptr;
}

void RangeTipManager::SetFocusTip(WarRole* role, int32_t targetIndex, float radius) {
    if (role == nullptr || role->GetUnit() == nullptr) return;
    FocusRangeTip* tip = CreatFocusTip(role);
    if (tip == nullptr) return;
    const WarRole* me = WarRoleMgr::GetInstance().GetWarRole(WarRoleMgr::GetInstance().GetProtagonistIndex());
    // The side is that of the role that focuses, not of its target. With no protagonist in the
    // registry the ring counts as the other side's.
    const bool ownSide = me != nullptr && me->Own() == role->Own();
    Transform* effects = EffectParent() ? EffectParent()() : nullptr;
    tip->Show(role->GetRoleIndex(), targetIndex, radius, ownSide, effects);
}

// Hides the ring when there is one; a role that never focused gets none made for it.
void RangeTipManager::HideFocusTip(WarRole* role) {
    if (role == nullptr || role->GetUnit() == nullptr) return;
    if (FocusRangeTip* tip = FromMap(_focusTips, role->GetRoleIndex())) tip->Hide();
}

// Each callee applies its own checks, so a plain unit passes through the building, weapon and
// skill steps without getting a tip made.
void RangeTipManager::HideForDeath(WarRole* role) {
    HideFocusTip(role);
    SetBuildingTip(role, BuildingTipType::Out, FInt::Zero);
    SetWeaponTip(role, WeaponTipType::Hide, std::vector<FInt>{});
    HideSkillTip(role);
}

void RangeTipManager::ChangeWeaponState() {
    // A toggle: a second call restores the first state.
    _disableWeapon = !_disableWeapon;
    WarRoleMgr& registry = WarRoleMgr::GetInstance();
    // The map serves as a list of role indices only. Its tip pointer is left alone, since a tip
    // under a role may have gone with that role's object.
    for (auto& [index, tip] : _weaponTips) {
        // Only tips still on a live role's object.
        WarRole* role = registry.GetWarRole(index);
        if (role == nullptr || role->gameObject() == nullptr) continue;
        if (WeaponRangeTip* own = role->gameObject()->GetComponentInChildren<WeaponRangeTip>(true))
            own->ChangeState(!_disableWeapon);
    }
}

BuildingRangeTip* RangeTipManager::BuildingTipOf(int32_t roleIndex) const {
    WarRole* role = WarRoleMgr::GetInstance().GetWarRole(roleIndex);
    // The map tells whether the manager knows a tip for this role, but the pointer returned comes
    // from the live object. After ClearBuildingTip the answer is null even if the object still
    // carries a tip.
    return role != nullptr && role->gameObject() != nullptr && _buildingTips.count(roleIndex)
               ? role->gameObject()->GetComponentInChildren<BuildingRangeTip>(true)
               : nullptr;
}

WeaponRangeTip* RangeTipManager::WeaponTipOf(int32_t roleIndex) const {
    WarRole* role = WarRoleMgr::GetInstance().GetWarRole(roleIndex);
    return role != nullptr && role->gameObject() != nullptr && _weaponTips.count(roleIndex)
               ? role->gameObject()->GetComponentInChildren<WeaponRangeTip>(true)
               : nullptr;
}

SkillRangeTip* RangeTipManager::SkillTipOf(int32_t roleIndex) const {
    // Taken straight from the map, because a tip under the effect parent cannot be found through
    // the role's object.
    return FromMap(_skillTips, roleIndex);
}

FocusRangeTip* RangeTipManager::FocusTipOf(int32_t roleIndex) const {
    return FromMap(_focusTips, roleIndex);
}

}  // namespace naval::TAction
