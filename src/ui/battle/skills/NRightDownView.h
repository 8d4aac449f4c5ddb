#pragma once

#include <vector>

#include "app/windows/WindowView.h"

namespace naval {

class DescTipView;
class GameObject;
class JoyView;
class ReadView;
class RectTransform;
class ReplaceSkillView;
class SkillItemView;

// The lower-right skill panel: the ship-skill slots, the innate and item rows,
// the buff bar, the aiming joystick and cancel areas, the cast bar, the
// description tip and the replace-skill panel. Every control is optional.
class NRightDownView final : public WindowView {
  public:
    static constexpr const char* kViewClassName = "NRightDownView";

    GameObject* Obj = nullptr;
    // The ship-skill slots in slot order: the skill buttons directly under USParent.
    std::vector<SkillItemView*> UnitSkill_UI;
    GameObject* CancelBtn = nullptr;
    ReadView* Read = nullptr;
    JoyView* Joy = nullptr;
    DescTipView* Desc = nullptr;
    ReplaceSkillView* ReplaceSkill = nullptr;
    GameObject* CancelSkillBtn = nullptr;
    RectTransform* USParent = nullptr;
    RectTransform* ESParent = nullptr;
    RectTransform* ISParent = nullptr;
    RectTransform* BuffParent = nullptr;
    RectTransform* JoyParent = nullptr;
    RectTransform* DescParent = nullptr;

    // Shows the panel as the third child of its layer.
    void Show();
    void Hide();
    void CollectSlots();

    static void RegisterType();

  protected:
    void Awake() override;
};

}  // namespace naval
