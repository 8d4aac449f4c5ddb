#pragma once

#include "app/windows/PlaceholderWindowView.h"
#include "app/windows/WindowMediator.h"

namespace naval {

// The mediator of a placeholder window: sits in the layer its view names, does nothing else.
class PlaceholderWindowMediator final : public WindowMediator {
  public:
    PlaceholderWindowView* view = nullptr;
    void Inject(Injector& in) override {
        WindowMediator::Inject(in);
        in(view);
    }
    WindowsLayer getWindowsLayer() const override {
        const int l = view ? view->layer : 2;
        return l >= 0 && l <= 6 ? static_cast<WindowsLayer>(l) : WindowsLayer::Common;
    }
    void OnShow() override {}
    void OnHide() override {}
};

}  // namespace naval
