#pragma once

#include <vector>

#include "app/windows/WindowMediator.h"
#include "app/windows/WindowView.h"
#include "platform/engine/Component.h"

namespace naval {

class Animation;
class Button;
class DescTipView;
class Image;
class RectTransform;
class ScrollRect;
class Text;

// A skill slot of the dock's detail window; holding it shows the skill's tip.
class DockSkillItem final : public Component {
  public:
    int Skillid = 0;
    Image* Image_ = nullptr;
    Button* Button_ = nullptr;
    static void RegisterType();

  protected:
    void Awake() override;
    void Start() override;
};

// The skill tip of the dock: the skill's name and description beside the slot.
// The dock's detail window: one ship's name, grade, description, attributes,
// growth, skills and its model, which appears and then turns by dragging.
class DockInfoView final : public WindowView {
  public:
    static constexpr const char* kViewClassName = "DockInfoView";
    Button* BackButton = nullptr;
    Text* Name = nullptr;
    Image* Type = nullptr;
    Image* ShipImg = nullptr;
    Text* Message = nullptr;
    std::vector<Text*> AttTexts;
    std::vector<Text*> Att2Texts;
    ScrollRect* ScrollRectTran = nullptr;
    std::vector<DockSkillItem*> SkillItems;
    DescTipView* DescTip = nullptr;
    GameObject* TouchArea = nullptr;
    void init();
    static void RegisterType();
};

class DockInfoMediator final : public WindowMediator {
  public:
    DockInfoView* view = nullptr;
    GameObject* CurrentShip = nullptr;
    Transform* modelEff = nullptr;
    Animation* ani = nullptr;
    bool CanRotate = false;
    float RotateSpeed = 2.0f;
    float axisX = 0.0f;
    float x_before = 0.0f, x_after = 0.0f;
    static constexpr float rotateSpeed = 250.0f;

    void Inject(Injector& in) override;
    WindowsLayer getWindowsLayer() const override { return WindowsLayer::Common; }
    void OnRegister() override;
    void OnRemove() override;
    void OnShow() override {}
    void OnHide() override {}

    void SetMessage(int index);
    void ShowWave();
    void ShowIdle();
    void InitTouchArea();
    void RemoveTouchArea();
    void TouchAreaBeginDrag(float x, float y);
    void TouchAreaOnDrag(float x, float y);
    void SkillButtonEvent(int skillId, Vector3 position);
    void HideSkillMessage();
    void Back();

    // The grade badge sprite of a dock row's type.
    static const char* BadgeOf(int type);

  private:
    void ClearShip();
    void ClearTexts();
};

}  // namespace naval
