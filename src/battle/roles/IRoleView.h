#pragma once

// What a role shows goes through here: its model, overhead bar, effects,
// minimap icon and stealth look. The battle view installs one for the battle;
// until then nothing is shown. Nothing here may change simulated state.

#include <cstdint>
#include <string_view>
#include <vector>

#include "battle/actions/units/UnitEnums.h"
#include "platform/engine/Vector3.h"

namespace naval {

class IAnimationPlayer;
struct SkillReleaseData;
class Transform;
class WarRole;

class IRoleView {
  public:
    virtual ~IRoleView() = default;

    // Refreshes the role's screen positions and camera flags; whether the role is to be shown.
    virtual bool RefreshVisualState(WarRole&) { return true; }
    virtual Vector3 MCamScrPos(const WarRole&) const { return {}; }
    virtual Vector3 UICamWorPos(const WarRole&) const { return {}; }
    virtual bool OnCamera(const WarRole&) const { return false; }
    virtual void InvisibleState(WarRole&, bool) {}

    // The overhead bar: made for a unit main type, released, shown and fed.
    virtual bool HasTopUIFor(const WarRole&, UnitMainType) const { return false; }
    virtual void MakeTopUI(WarRole&, UnitMainType) {}
    virtual void ReleaseTopUI(WarRole&) {}
    virtual void TopUIView(WarRole&, bool) {}
    virtual void TopUIPos(WarRole&) {}
    virtual void RefreshHp(WarRole&, float, float) {}
    virtual void ShowHpNum(WarRole&, int32_t, bool, bool) {}
    virtual void ShowGold(WarRole&, int32_t) {}
    virtual void ShowState(WarRole&, std::string_view, int32_t) {}

    // The model's renderers and effect detections on (render layer 0) or off (layer 8).
    virtual void ModelView(WarRole&, bool) {}
    // The effect module.
    virtual void InitEffect(WarRole&) {}
    virtual void EffectView(WarRole&, bool) {}
    virtual void EffectRefresh(WarRole&) {}
    virtual void PlayEff(WarRole&, std::string_view, bool) {}
    virtual void StopEffect(WarRole&, int32_t) {}
    // The minimap icon.
    virtual void SetMiniChangeSight(WarRole&, bool) {}
    virtual void ChangeMiniMapRoleId(WarRole&, int32_t) {}
    // The aiming ring of a skill (the local player's own only).
    virtual void ShowSkillTip(WarRole&, const SkillReleaseData&) {}
    virtual void HideSkillTip(WarRole&) {}
    // The fog-of-war revealer.
    virtual void InitFOWRevealer(WarRole&) {}
    // The model's animation players, which the unit drives; none headless.
    virtual std::vector<IAnimationPlayer*> Animations(const WarRole&) { return {}; }

    static IRoleView& Current();
    // Installs the battle's view (not owned); null puts the silent one back.
    static void Install(IRoleView* view);
};

}  // namespace naval
