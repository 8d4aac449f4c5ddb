#pragma once

#include <string>

#include "battle/actions/units/UnitEnums.h"
#include "platform/engine/Component.h"

namespace naval {

class GameObject;
class HeathBar;
class Image;
class Text;

// The bar widget of one unit kind: health bar, nick name, level and experience fill.
// Every part may be missing from a template; each call skips a missing one.
class UnitInfo final : public Component {
  public:
    UnitMainType Type = UnitMainType::None;
    GameObject* Element = nullptr;
    HeathBar* HpBar = nullptr;
    // The template's second bar; nothing drives it.
    GameObject* MpBar = nullptr;
    Image* Exp = nullptr;
    Text* Level = nullptr;
    Text* NickName = nullptr;

    void ViewState(bool show);
    void SetType(UnitCamp camp, UnitMainType mainType, bool isProtagonist);
    void RefreshHp(float fraction);
    void RefreshHpLine(float maxHp);
    void SetNickName(const std::string& name);
    void SetLv(int level);
    void SetExp(float fill);
    // Soldier and monster bars show only below full health.
    void CheckHideHp();

    static void RegisterType();

  protected:
    // Hidden or shown as the bar is drawn; an unseen frame leaves that to the next seen one.
    void FixedUpdate() override;
    void OnDestroy() override;
};

}  // namespace naval
