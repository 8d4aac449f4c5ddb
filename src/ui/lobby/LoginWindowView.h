#pragma once

#include "app/windows/WindowMediator.h"
#include "app/windows/WindowView.h"

namespace naval {

// The login window: made only of its template. While it is open a request
// time-out does not reconnect.
class LoginWindowView final : public WindowView {
  public:
    static constexpr const char* kViewClassName = "LoginWindowView";
    void init() {}
};

class LoginWindowMediator final : public WindowMediator {
  public:
    LoginWindowView* view = nullptr;
    void Inject(Injector& in) override {
        WindowMediator::Inject(in);
        in(view);
    }
    WindowsLayer getWindowsLayer() const override { return WindowsLayer::Toast; }
    void OnShow() override {}
    void OnHide() override {}
};

}  // namespace naval
