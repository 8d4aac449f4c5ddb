#pragma once

#include "platform/engine/Component.h"
#include "platform/ui/Color.h"

namespace naval {

// Base of the function bar's buttons: a click on the button's own object runs OnClick.
class FunctionBtnBase : public Component {
  public:
    virtual void Init();
    virtual void OnClick(GameObject* clicked) = 0;

    // The indicator colours of the battery and network widgets.
    static constexpr Color kGreen{0.18431373f, 0.8f, 0.4117647f, 1.0f};
    static constexpr Color kYellow{0.9019608f, 0.70980394f, 0.09803922f, 1.0f};
    static constexpr Color kRed{0.8980392f, 0.11764706f, 0.1254902f, 1.0f};
    static constexpr Color kBlack{0.0f, 0.0f, 0.0f, 1.0f};

  protected:
    void Awake() override { Init(); }
};

// The head button (no editor yet).
class HeadBtn final : public FunctionBtnBase {
  public:
    void OnClick(GameObject* clicked) override;
    void SetHead(const std::string&) {}
};

// Opens the feedback window.
class MailBtn final : public FunctionBtnBase {
  public:
    void OnClick(GameObject* clicked) override;
};

// Opens the sound settings.
class OptionBtn final : public FunctionBtnBase {
  public:
    void OnClick(GameObject* clicked) override;
};

}  // namespace naval
