#pragma once

#include "ui/guide/windows/UITipsBase.h"

namespace naval {

class Text;

// The text tooltip: a panel "Bg_Image" with its label "Text".
class UITips_TextView final : public UITipsBase {
  public:
    static constexpr const char* kViewClassName = "UITips_TextView";

    Text* m_Text = nullptr;

    void init() override;

    static void RegisterType();
};

}  // namespace naval
