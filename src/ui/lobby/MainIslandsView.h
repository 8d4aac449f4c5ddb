#pragma once

#include "app/windows/WindowView.h"
#include "ui/lobby/BuildMode.h"

namespace naval {

class Image;
class Slider;
class Text;

// The islands window: the role's name, level and experience, the notice and
// return buttons and the world chat panel.
class MainIslandsView final : public WindowView {
  public:
    static constexpr const char* kViewClassName = "MainIslandsView";

    GameObject* NormalModeObj = nullptr;
    GameObject* BuildUpgradeModeObj = nullptr;
    Image* UserHead = nullptr;
    Text* UserName = nullptr;
    Text* UserLv = nullptr;
    Slider* UserExp = nullptr;
    GameObject* ChatView = nullptr;
    GameObject* NoticeBtn = nullptr;
    GameObject* ReturnBtn = nullptr;

    void ToggleMode(BuildMode mode);
    static void RegisterType();
};

}  // namespace naval
