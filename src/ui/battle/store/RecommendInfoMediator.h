#pragma once

#include <cstdint>
#include <vector>

#include "app/windows/WindowMediator.h"
#include "ui/battle/store/StoreSignals.h"

namespace naval {

class GameObject;
class RecommendInfoView;
class WarRole;

// The builds of the own hero on this war level (at most three), one row each,
// and the choice of one: the battle's recommendation logic follows the chosen
// build, and the store's recommended tab is refilled with its items.
class RecommendInfoMediator final : public WindowMediator {
  public:
    static constexpr float kInitDelay = 0.1f;

    RecommendInfoView* view = nullptr;
    const GameObject* CompositeItemObj = nullptr;
    SetRecommendSignal* setRecommendSignal = nullptr;
    WarRole* SelfWarole = nullptr;

    void Inject(Injector& in) override;
    WindowsLayer getWindowsLayer() const override { return WindowsLayer::BattleContextView; }
    void OnRegister() override;
    void OnRemove() override;
    // Drawn above the store and the rest of the HUD.
    void OnShow() override;
    void OnHide() override {}

    void Init();
    void Close();
    // Chooses build i (its position among the hero's builds).
    void SetRecommend(int index);
    // The scheme numbers of the hero's builds, by position.
    const std::vector<int32_t>& SchemeIds() const { return schemeIds_; }

  private:
    std::vector<int32_t> schemeIds_;
};

}  // namespace naval
