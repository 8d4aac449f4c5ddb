#pragma once

#include "app/windows/WindowView.h"

namespace naval {

class Image;
class Text;

// The upgrade window of one building: its level, the next level's cost and description.
class BuildUpgradeView final : public WindowView {
  public:
    static constexpr const char* kViewClassName = "BuildUpgradeView";

    GameObject* Mask = nullptr;
    GameObject* CloseBtn = nullptr;
    GameObject* UpBtn = nullptr;
    Image* BuildIcon = nullptr;
    Text* Title = nullptr;
    Text* UpInfo = nullptr;
    Text* GoldNum = nullptr;

    static void RegisterType();
};

}  // namespace naval
