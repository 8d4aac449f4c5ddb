#pragma once

namespace naval {

class WarRole;

// The battlefield's aiming looks of the own hero that the skill buttons turn
// and switch: the skill's range indicator (its angle and cancel look) and the
// weapon range indicator. The battle view installs them; until then nothing shows.
class ISkillAimTips {
  public:
    virtual ~ISkillAimTips() = default;
    // The hero has a skill range indicator shown.
    virtual bool HasSkillTip(const WarRole&) const { return false; }
    // Angle in degrees counter-clockwise from the screen's right.
    virtual void RefreshAngle(WarRole&, float) {}
    virtual void CancelState(WarRole&, bool) {}
    // The weapon range indicator, shown with the ranges of the hero's bag or hidden.
    virtual void SetWeaponTip(WarRole&, bool) {}

    static ISkillAimTips& Current();
    // Not owned; null puts the silent one back.
    static void Install(ISkillAimTips* tips);
};

}  // namespace naval
