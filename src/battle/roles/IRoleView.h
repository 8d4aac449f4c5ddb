#pragma once

// What a role shows goes through here: its model, overhead bar, effects,
// minimap icon and stealth look. The battle view installs one for the battle;
// until then nothing is shown. Nothing here may change simulated state.

#include <cstdint>
#include <string_view>
#include <vector>

#include "battle/actions/units/UnitEnums.h"
#include "battle/roles/ITopUI.h"
#include "math/Vector2d.h"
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

    // The overhead bar: made for a unit main type, released, shown and fed. By default the
    // HUD's bars (ITopUI), placed at the UI-camera position this view gives.
    virtual bool HasTopUIFor(const WarRole& r, UnitMainType t) const {
        return ITopUI::Current().HasTopUIFor(r, t);
    }
    virtual void MakeTopUI(WarRole& r, UnitMainType t) { ITopUI::Current().MakeTopUI(r, t); }
    virtual void ReleaseTopUI(WarRole& r) { ITopUI::Current().ReleaseTopUI(r); }
    virtual void TopUIView(WarRole& r, bool show) { ITopUI::Current().TopUIView(r, show); }
    virtual void TopUIPos(WarRole& r) { ITopUI::Current().TopUIPos(r, UICamWorPos(r)); }
    virtual void RefreshHp(WarRole& r, float max, float current) {
        ITopUI::Current().RefreshHp(r, max, current);
    }
    virtual void ShowHpNum(WarRole& r, int32_t value, bool crit, bool tip) {
        ITopUI::Current().ShowHpNum(r, value, crit, tip);
    }
    virtual void ShowGold(WarRole& r, int32_t value) { ITopUI::Current().ShowGold(r, value); }
    virtual void ShowState(WarRole& r, std::string_view name, int32_t durationMs) {
        ITopUI::Current().ShowState(r, name, durationMs);
    }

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
    // The fog-of-war revealer: a fresh record at creation and revival, none from death on.
    virtual void InitFOWRevealer(WarRole&) {}
    virtual void ClearFOWRevealer(WarRole&) {}
    // The range tips: every tip off at death, weapon rings from the bag, the focus-fire ring.
    virtual void HideRangeTips(WarRole&) {}
    virtual void ShowWeaponTip(WarRole&) {}
    virtual void SetFocusTip(WarRole&, int32_t /*targetRoleIndex*/, float /*radius*/) {}
    virtual void HideFocusTip(WarRole&) {}
    // Whether an effect at a battle point may be shown (UnitServices::CanShowEff); never headless.
    virtual bool CanShowEff(Vector2d) const { return false; }
    virtual bool CanShowEff(Vector2d, Vector2d) const { return false; }
    // The model's animation players, which the unit drives; none headless.
    virtual std::vector<IAnimationPlayer*> Animations(const WarRole&) { return {}; }

    // Whether this view draws the battle at all (the silent one draws nothing).
    virtual bool Draws() const { return false; }

    static IRoleView& Current();
    // Installs the battle's view (not owned); null puts the silent one back.
    static void Install(IRoleView* view);
};

}  // namespace naval
