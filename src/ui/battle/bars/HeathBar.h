#pragma once

#include <map>
#include <string>

#include "battle/actions/units/UnitEnums.h"
#include "platform/engine/Component.h"
#include "platform/tween/Tweener.h"

namespace naval {

class HPLine;
class Image;
class Slider;

// The fill sprites of a health bar by camp: the own hero, its side and the rest.
class HpUIStyle final : public Component {
  public:
    static constexpr const char* heroSelf = "hero_self";
    static constexpr const char* kAtlas = "TopUI";

    HpUIStyle();

    Image* NormalImg = nullptr;
    Image* NormalDmgImg = nullptr;
    std::map<UnitCamp, std::string> _commonSprites;

    void SetType(UnitCamp camp, UnitMainType mainType, bool isProtagonist);
    void SetSprite(const std::string& name);
    // The sprite name SetType picks.
    std::string SpriteFor(UnitCamp camp, UnitMainType mainType, bool isProtagonist) const;

    static void RegisterType();
};

// A health bar with a trailing "damage" fill that slides down after a hit.
class HeathBar final : public Component {
  public:
    Slider* NormalSlider = nullptr;
    Slider* NormalDmgSlider = nullptr;
    Slider* ShieldSlider = nullptr;
    Slider* ShieldDmgSlider = nullptr;
    HPLine* Line = nullptr;
    HpUIStyle* UiStyle = nullptr;
    bool _showProgressAnim = true;
    Tweener dmgTw;

    void SetStyle(UnitCamp camp, UnitMainType mainType, bool isProtagonist);
    void ShowProgress(float p);
    void RefreshHpLine(float maxHp);
    // Shown only below full health (soldier and monster bars).
    void CheckHide();

    static constexpr float kTrailSeconds = 0.5f;

    static void RegisterType();

  protected:
    void OnDestroy() override;
};

}  // namespace naval
