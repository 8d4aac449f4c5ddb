#pragma once

#include <optional>

#include "app/windows/WindowMediator.h"
#include "platform/di/Signal.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/ui/Rect.h"
#include "ui/guide/GuideSeams.h"

namespace naval {

class NoviceGuideSignView;
class OpenNoviceGuideSign;
class RectTransform;

// The highlight window's mediator: aims the mask at the control the guide
// names and places the optional text tip beside it.
class NoviceGuideSignMediator final : public WindowMediator {
  public:
    enum class TipsType { TipsType_Null = 0, TipsType_Text = 1 };

    // The open argument: the tip's offset (offX, offY), its kind and its narrator row.
    using Param = NoviceGuideSignParam;

    NoviceGuideSignView* view = nullptr;
    OpenNoviceGuideSign* OpenSign = nullptr;
    std::optional<Param> param;
    TipsType tipsType = TipsType::TipsType_Null;
    RectTransform* tipsTf = nullptr;

    void Inject(Injector& in) override;
    WindowsLayer getWindowsLayer() const override { return WindowsLayer::Forward; }
    void OnRegister() override;
    void OnRemove() override;
    void OnShow() override {}
    void OnHide() override {}

    void ShowTips();
    void ShowTextTips(const Param& p);
    void HideAlltips();
    void Show(RectTransform* control, int eventId);
    void AutoFix(RectTransform* control);
    // How far a box must move to lie `margin` inside the bounds (centred when it is wider or taller).
    static Vector2 KeepInside(const Rect& box, const Rect& bounds, float margin);
    static constexpr float kTipMargin = 10.0f;

  private:
    Param injected_;
    ListenerId listener_ = 0;
};

}  // namespace naval
