/*
 * Drives a health bar's two fills, its sprites and its tick line. A new fraction moves the main
 * fill at once, while after a loss a second fill slides down to the same value through a tween and
 * is then hidden; the style picks one sprite for both fills from camp and unit kind. SetStyle also
 * decides whether the slide takes time, so it affects the ShowProgress calls that follow.
 */
#include "ui/battle/bars/HeathBar.h"

#include "foundation/CommonFunc.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "ui/battle/bars/HPLine.h"

namespace naval {

HpUIStyle::HpUIStyle()
    : _commonSprites{{UnitCamp::None, "common_enemy"},
                     {UnitCamp::SelfTeam, "common_team"},
                     {UnitCamp::EnemyTeam, "common_enemy"},
                     {UnitCamp::NeutralTeam, "common_enemy"}} {}

// The own hero wins over every other rule, and a soldier of its side shares its sprite. Kinds
// outside the four listed, and camps missing from the map, give an empty name.
std::string HpUIStyle::SpriteFor(UnitCamp camp, UnitMainType mainType, bool isProtagonist) const {
    if (isProtagonist) return heroSelf;
    auto common = [this, camp] {
        auto it = _commonSprites.find(camp);
        return it != _commonSprites.end() ? it->second : std::string();
    };
    switch (mainType) {
        case UnitMainType::Hero:
        case UnitMainType::Architecture:
        case UnitMainType::Wild:
            return common();
        case UnitMainType::Soldier:
            return camp == UnitCamp::SelfTeam ? std::string(heroSelf) : common();
        default:
            return {};
    }
}

void HpUIStyle::SetType(UnitCamp camp, UnitMainType mainType, bool isProtagonist) {
    SetSprite(SpriteFor(camp, mainType, isProtagonist));
}

void HpUIStyle::SetSprite(const std::string& name) {
    Sprite* sprite = CommonFunc::LoadSprite(kAtlas, name);
    if (NormalImg != nullptr) NormalImg->SetSprite(sprite);
    if (NormalDmgImg != nullptr) NormalDmgImg->SetSprite(sprite);
}

void HpUIStyle::RegisterType() {
    ComponentRegistry::Instance()
        .Register<HpUIStyle>("HpUIStyle")
        .Field("NormalImg", &HpUIStyle::NormalImg)
        .Field("NormalDmgImg", &HpUIStyle::NormalDmgImg);
}

void HeathBar::SetStyle(UnitCamp camp, UnitMainType mainType, bool isProtagonist) {
    if (UiStyle != nullptr) UiStyle->SetType(camp, mainType, isProtagonist);
    _showProgressAnim = mainType == UnitMainType::Hero;
}

void HeathBar::ShowProgress(float p) {
    if (NormalSlider == nullptr) return;
    const float old = NormalSlider->value();
    NormalSlider->SetValue(p);
    if (dmgTw.IsActive()) dmgTw.Kill(false);
    dmgTw = Tweener();
    if (NormalDmgSlider == nullptr) return;
    if (p > old) {
        NormalDmgSlider->SetValue(p);
        return;
    }
    // A trail still above the new value keeps going from where it is, so quick hits merge: at 0.9
    // on the way to 0.8, a hit to 0.6 slides from 0.9 to 0.6. One that has nothing left to show
    // starts again from the old health.
    if (NormalDmgSlider->value() <= NormalSlider->value()) NormalDmgSlider->SetValue(old);
    NormalDmgSlider->gameObject()->SetActive(true);
    Slider* trail = NormalDmgSlider;
    dmgTw = Tweens::To<float>([trail] { return trail->value(); }, [trail](float v) { trail->SetValue(v); }, p,
                              _showProgressAnim ? kTrailSeconds : 0.0f, gameObject(), this);
    dmgTw.OnComplete([this] {
        if (NormalDmgSlider != nullptr) NormalDmgSlider->gameObject()->SetActive(false);
        dmgTw = Tweener();
    });
}

void HeathBar::RefreshHpLine(float maxHp) {
    if (Line != nullptr && Line->nowHp != maxHp) {
        // ShowLine takes no argument, so the new maximum has to be stored first.
        Line->nowHp = maxHp;
        Line->ShowLine();
    }
}

void HeathBar::CheckHide() {
    if (NormalSlider == nullptr) return;
    const bool show = NormalSlider->value() < 1.0f;
    if (gameObject()->activeSelf() != show) gameObject()->SetActive(show);
}

void HeathBar::OnDestroy() {
    // The tween's callbacks hold this bar and its slider, so it must not outlive them.
    if (dmgTw.IsActive()) dmgTw.Kill(false);
}

void HeathBar::RegisterType() {
    ComponentRegistry::Instance()
        .Register<HeathBar>("HeathBar")
        .Field("NormalSlider", &HeathBar::NormalSlider)
        .Field("NormalDmgSlider", &HeathBar::NormalDmgSlider)
        .Field("ShieldSlider", &HeathBar::ShieldSlider)
        .Field("ShieldDmgSlider", &HeathBar::ShieldDmgSlider)
        .Field("Line", &HeathBar::Line)
        .Field("UiStyle", &HeathBar::UiStyle);
}

}  // namespace naval
