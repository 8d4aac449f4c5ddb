#pragma once

#include "app/windows/WindowView.h"

namespace naval {

class GameObject;
class GuideHighlightMask;
class Text;
class Transform;

// The highlight window: the mask on its own object and an optional tip
// panel under "Tips".
class NoviceGuideSignView final : public WindowView {
  public:
    static constexpr const char* kViewClassName = "NoviceGuideSignView";

    // The text tip's panel and label.
    struct TipsType_Text {
        GameObject* Obj = nullptr;
        Text* m_Text = nullptr;
    };

    GuideHighlightMask* pGuideHighlightMask = nullptr;
    Transform* tipsParent = nullptr;
    TipsType_Text pTipsType_Text;

    void init();
    void InitTipsType_Text();

    static void RegisterType();
};

}  // namespace naval
