#pragma once

#include "app/windows/WindowView.h"

namespace naval {

class ToggleGroup;

// The match window: the match sizes to queue for.
class MatchView final : public WindowView {
  public:
    static constexpr const char* kViewClassName = "MatchView";

    GameObject* ReturnBtn = nullptr;
    GameObject* Mode1V1Btn = nullptr;
    GameObject* Mode3V3Btn = nullptr;
    GameObject* Mode5V5Btn = nullptr;
    GameObject* ModeClassicBtn = nullptr;
    ToggleGroup* Toggle = nullptr;

    static void RegisterType();
};

}  // namespace naval
