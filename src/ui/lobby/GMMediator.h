#pragma once

#include <functional>

#include "app/windows/WindowMediator.h"
#include "platform/ui/UiEvent.h"

namespace naval {

class GMView;

class GMMediator final : public WindowMediator {
  public:
    GMView* view = nullptr;
    bool _showMain = false;
    bool _showBattle = false;

    void Inject(Injector& in) override;
    WindowsLayer getWindowsLayer() const override { return WindowsLayer::Toast; }
    void OnRegister() override;
    void OnRemove() override;
    void OnShow() override {}
    void OnHide() override {}
    void CloseWnd();

    // The battle page, put into the window by the battle screens when it opens in a battle;
    // true when there is one to show.
    static inline std::function<bool(GMView& view)> AddBattlePage;

  private:
    UiEvent<>::Id close_ = 0;
};

}  // namespace naval
