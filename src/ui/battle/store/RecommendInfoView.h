#pragma once

#include <vector>

#include "app/windows/WindowView.h"

namespace naval {

class GameObject;
class Image;
class RectTransform;
class Text;

// The recommended-builds window: one button per build (a row of item icons
// and a description), the selected look of each, and a close button.
class RecommendInfoView final : public WindowView {
  public:
    static constexpr const char* kViewClassName = "RecommendInfoView";

    std::vector<Image*> Buttons;
    RectTransform* ButtonGroupTran = nullptr;
    GameObject* RecommendReturn = nullptr;
    std::vector<RectTransform*> ScrollItemParent;
    std::vector<Text*> TextList;
    std::vector<GameObject*> ImageList;

    void init();

    static void RegisterType();
};

}  // namespace naval
