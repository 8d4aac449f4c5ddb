#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "app/contexts/AppSignals.h"
#include "app/windows/WindowMediator.h"
#include "battle/common/HandleClass.h"
#include "battle/economy/EconomyHooks.h"
#include "ui/battle/skills/HeroLinks.h"

namespace naval {

class LeftUpView;
class SetRecommendlistSignal;
class WarRole;

// The left-up panel's behaviour. A tap on a recommended item buys nothing
// here: it queues the store's purchase record, which every client applies in
// the same logic frame (and which refuses what the buyer cannot have).
class LeftUpMediator final : public WindowMediator {
  public:
    static inline LeftUpMediator* Instance = nullptr;
    // Where a one-tap purchase goes (operation BuyItem or BuyShip, item id); unset, it is queued in
    // the input collector for the local player, as the store window sends its own purchases.
    static inline std::function<void(HandleEnum op, int32_t itemId)> SendPurchase;
    static void QueuePurchase(HandleEnum op, int32_t itemId);

    LeftUpView* view = nullptr;
    bool firstStore = false;
    naval::SetMiniMapZoomSignal* setMiniMapZoomSignal = nullptr;
    naval::SetRecommendlistSignal* setRecommendlistSignal = nullptr;
    int32_t CurrentTime = 0;
    int32_t EndTime = 0;
    int32_t HideExplainCD = 10;

    ~LeftUpMediator() override;
    void Inject(Injector& in) override;
    WindowsLayer getWindowsLayer() const override { return WindowsLayer::Common; }
    void OnRegister() override;
    void OnRemove() override;
    void OnShow() override {}
    void OnHide() override {}

    // The local player's role once found; none before.
    WarRole* selfWarole() const;
    void GoldClick();
    void InOutZoom();
    void BuyItem(const std::string& info);
    void SetStoreImage();
    void SetMiniMapZoomSignal(Vector3 pos);
    void SetRecommendlistSignal(const std::array<CurrentPrice, 2>& items);

  protected:
    void Update() override;
    void FixedUpdate() override;

  private:
    int32_t selfIndex_ = -1;
    HeroLinks links_;
    ListenerId zoom_ = 0;
    ListenerId recommend_ = 0;
    uint64_t sizeClick_ = 0;
    ListenerId goldClick_ = 0;
    bool miniMapChecked_ = false;
};

}  // namespace naval
