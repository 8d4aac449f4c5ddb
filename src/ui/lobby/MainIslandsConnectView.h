#pragma once

#include "app/windows/WindowView.h"

namespace naval {

// The harbour's connection window: a spinner while the lobby connect runs.
class MainIslandsConnectView final : public WindowView {
  public:
    static constexpr const char* kViewClassName = "MainIslandsConnectView";

    GameObject* LoadingObj = nullptr;
    GameObject* LoadingTip = nullptr;

    static void RegisterType();
};

}  // namespace naval
