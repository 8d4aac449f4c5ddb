#pragma once

// The minimap window's mediator: in the common layer, it initialises the view
// when it registers it. The HUD may put a fuller one in its place.

#include "app/windows/WindowMediator.h"
#include "battle/view/minimap/MiniMapView.h"

namespace naval {

class MiniMapMediator final : public WindowMediator {
  public:
    MiniMapView* view = nullptr;
    void Inject(Injector& in) override {
        WindowMediator::Inject(in);
        in(view);
    }
    WindowsLayer getWindowsLayer() const override { return WindowsLayer::Common; }
    void OnRegister() override {
        if (view != nullptr) view->init();
    }
    void OnShow() override {}
    void OnHide() override {}

    // The view and this mediator as the "MiniMapView" window (replacing a stand-in).
    static void Register();
};

}  // namespace naval
