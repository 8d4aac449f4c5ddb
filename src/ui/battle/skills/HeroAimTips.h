#pragma once

#include "platform/ui/Color.h"
#include "ui/battle/skills/SkillAimTips.h"

namespace naval {

// The own hero's aiming looks drawn by the battle's range tips on the sea: the
// skill's indicator that pressing a button made (its ring, and the arrow of a
// directed skill) turns with the aim and takes its cancel look; the weapon
// rings go while a skill is held and come back with the bag's ranges. Asking
// never makes an indicator: a hero that pressed nothing has none.
//
// A part whose template gives it no warning texture (our plain discs and
// arrows) shows its cancel look as a red tint instead; its own colour is kept
// on its material and put back when the pointer leaves the cancel area.
class HeroAimTips final : public ISkillAimTips {
  public:
    static constexpr const char* kNormalColor = "_AimNormalColor";
    static inline const Color kCancelColor{1.0f, 0.2f, 0.15f, 0.45f};

    bool HasSkillTip(const WarRole& hero) const override;
    void RefreshAngle(WarRole& hero, float degrees) override;
    void CancelState(WarRole& hero, bool on) override;
    void SetWeaponTip(WarRole& hero, bool show) override;
};

}  // namespace naval
