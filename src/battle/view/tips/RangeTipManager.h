#pragma once

// The range tips of a battle: one tip object per role and kind, made from four
// templates on the role's first request and shown or hidden on request. Many
// requests come from inside the logic step; they read the simulation and
// change tip objects only. Made on the first request of a battle, dropped by
// its teardown.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "battle/view/tips/RangeTips.h"

namespace naval {

class GameObject;
class ItemManagerForWarRole;
class Transform;
class WarRole;
struct SkillReleaseData;

namespace TAction {

class RangeTipManager {
  public:
    static RangeTipManager& Instance();
    static RangeTipManager* CurrentInstance();
    // Empties the maps and drops the instance; the tip objects stay with their parents.
    static void Clear();
    // The battle's effect parent (skill tips and shown focus rings go under it).
    static std::function<Transform*()>& EffectParent();

    void SetBuildingTip(WarRole* role, BuildingTipType type, FInt radius);
    void SetWeaponTip(WarRole* role, WeaponTipType type, const ItemManagerForWarRole* items);
    void SetWeaponTip(WarRole* role, WeaponTipType type, const std::vector<FInt>& radii);
    void ShowSkillTip(WarRole* role, const SkillReleaseData& data);
    void HideSkillTip(WarRole* role);
    SkillRangeTip* GetSkillTip(WarRole* role);
    void SetFocusTip(WarRole* role, int32_t targetIndex, float radius);
    void HideFocusTip(WarRole* role);
    // A dying unit's tips, in this order: focus, building, weapon, skill.
    void HideForDeath(WarRole* role);

    BuildingRangeTip* CreatBuildingTip(WarRole* role);
    WeaponRangeTip* CreatWeaponTip(WarRole* role);
    SkillRangeTip* CreatSkillTip(WarRole* role);
    FocusRangeTip* CreatFocusTip(WarRole* role);

    void ClearBuildingTip() { _buildingTips.clear(); }
    void ClearWeaponTip() { _weaponTips.clear(); }
    void ClearSkillTip() { _skillTips.clear(); }
    void ClearFocusTip() { _focusTips.clear(); }
    void ChangeWeaponState();

    // The tip of a role, or none (tests and the frame steps).
    BuildingRangeTip* BuildingTipOf(int32_t roleIndex) const;
    WeaponRangeTip* WeaponTipOf(int32_t roleIndex) const;
    SkillRangeTip* SkillTipOf(int32_t roleIndex) const;
    FocusRangeTip* FocusTipOf(int32_t roleIndex) const;

    std::string _buildingTipPath = "Effects/BuildingRangeTip";
    std::string _weaponTipPath = "Effects/WeaponRangeTip";
    std::string _skillTipPath = "Effects/SkillRangeTip";
    std::string _focusTipPath = "Effects/FocusRangeTip";
    bool _disableWeapon = false;
    bool _disableBuild = false;
    bool _disableSkill = false;

  private:
    RangeTipManager();
    static void DropIfOfAnotherEngine();
    bool SkillAllowed(const WarRole* role) const;
    template <class T>
    T* Make(WarRole* role, const GameObject* templ, std::map<int32_t, T*>& map, bool underEffects);

    // The engine whose resources hold the templates and whose scene holds the tips.
    std::uint64_t engine_ = 0;
    const GameObject* buildingTemplate_ = nullptr;
    const GameObject* weaponTemplate_ = nullptr;
    const GameObject* skillTemplate_ = nullptr;
    const GameObject* focusTemplate_ = nullptr;
    // Tips by role index; each entry is checked against its object before use.
    std::map<int32_t, BuildingRangeTip*> _buildingTips;
    std::map<int32_t, WeaponRangeTip*> _weaponTips;
    std::map<int32_t, SkillRangeTip*> _skillTips;
    std::map<int32_t, FocusRangeTip*> _focusTips;
};

}  // namespace TAction
}  // namespace naval
