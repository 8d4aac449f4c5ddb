#pragma once

#include <cstdint>
#include <vector>

#include "app/windows/UIView.h"
#include "platform/engine/Vector3.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Color.h"

namespace naval {

class Button;
class GameObject;
class Image;
class NRightDownMediator;
class RawImage;
class RectTransform;
class Text;

// The replace-skill panel: the offered skill's icon, name, cooldown and
// description, the hint while no slot is chosen and the confirm button.
class ReplaceSkillView final : public UIView {
  public:
    GameObject* Obj = nullptr;
    Image* IconImg = nullptr;
    Image* BgImg = nullptr;
    RectTransform* InfoRect = nullptr;
    Text* NameText = nullptr;
    Text* CdText = nullptr;
    Text* DescText = nullptr;
    GameObject* Tip = nullptr;
    GameObject* ConfirmBtn = nullptr;
    int heightD_Value = 80;
    int widthMin_Value = 300;
    int widthMax_Value = 500;
    int widthD_Value = 30;

    void Init(NRightDownMediator* rd);
    void ViewState(bool show);
    void ShowSkillInfo(int32_t id);
    void SetDescField();
    void ShowBtn();
    void OnConfirm();
    bool Shown() const;

    static void RegisterType();

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    NRightDownMediator* _rd = nullptr;
};

// One path animation of a slot: a line object moved along its points.
struct PathAnim {
    GameObject* line = nullptr;
    std::vector<RectTransform*> points;
    Tweener tween;
    std::vector<Vector3> PointPos();

  private:
    std::vector<Vector3> pos_;
};

// The short path animation a chosen slot plays on confirm.
class ReplaceAnimal final : public UIView {
  public:
    // Built from the children: each child holds a "line" object and its path points.
    std::vector<PathAnim> anims;
    void Play();
    static void RegisterType();

  protected:
    void Awake() override;
    void OnDestroy() override;
};

// One animated arrow piece: turns (type 1) or scrolls its texture (type 2) while running.
class SkillLine final : public UIView {
  public:
    int LineType = 1;
    bool Positive = true;
    float Speed = 20.0f;
    void MoveState(bool on);
    bool Running() const { return _run; }
    static void RegisterType();

  protected:
    void Update() override;

  private:
    bool _run = false;
    Color _white{1.0f, 1.0f, 1.0f, 1.0f};
    Color _gray{0.8f, 0.8f, 0.8f, 1.0f};
    RectTransform* _rect = nullptr;
    float _eulerZ = 0.0f;
    RawImage* _rawImg = nullptr;
};

// The arrow lines of a slot.
class ArrowLine final : public UIView {
  public:
    std::vector<SkillLine*> _lines;
    void MoveState(bool on);
    static void RegisterType();

  protected:
    void Start() override;
};

}  // namespace naval
