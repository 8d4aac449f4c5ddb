#pragma once

#include "battle/roles/ITopUI.h"

namespace naval {

// The HUD's side of the roles' overhead bars: installed with
// ITopUI::Install(&binder) at start-up (apps/naval/BattleWiring.cpp), it
// makes, feeds and releases each role's TopUI through the battle's TopUIManager.
class TopUIBinder final : public ITopUI {
  public:
    bool HasTopUIFor(const WarRole& role, UnitMainType type) const override;
    void MakeTopUI(WarRole& role, UnitMainType type) override;
    void ReleaseTopUI(WarRole& role) override;
    void TopUIView(WarRole& role, bool show) override;
    void TopUIPos(WarRole& role, Vector3 uiCamWorldPos) override;
    void RefreshHp(WarRole& role, float max, float current) override;
    void ShowHpNum(WarRole& role, int32_t value, bool crit, bool tip) override;
    void ShowGold(WarRole& role, int32_t value) override;
    void ShowState(WarRole& role, std::string_view name, int32_t durationMs) override;

    // Every hit on a unit in view also raises a damage pop-up with its value, critical
    // or not (developer runs; the bars alone show only critical hits).
    static inline bool DamagePopups = false;
};

// Registers the bar and number components with the template reader.
void RegisterBattleBarTypes();

}  // namespace naval
