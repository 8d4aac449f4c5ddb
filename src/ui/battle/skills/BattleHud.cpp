/*
 * Makes the battle HUD's component types known to the component registry and ties the skill
 * panel's view to its mediator. Register does the whole installation and starts with
 * RegisterComponents, which can also be called alone when only the types are needed. The effect
 * manager is not created here: a builder is left with each battle scene name.
 */
#include "ui/battle/skills/BattleHud.h"

#include "app/AppScenes.h"
#include "app/windows/WindowRegistration.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Slider.h"
#include "ui/battle/buffs/BuffItemView.h"
#include "ui/battle/buffs/DescTipView.h"
#include "ui/battle/buffs/ReadView.h"
#include "ui/battle/effects/UIEff.h"
#include "ui/battle/effects/UIEffManager.h"
#include "ui/battle/skills/JoyView.h"
#include "ui/battle/skills/MoveJoyView.h"
#include "ui/battle/skills/NRightDownMediator.h"
#include "ui/battle/skills/NRightDownView.h"
#include "ui/battle/skills/ReplaceSkillParts.h"
#include "ui/battle/skills/SkillItemView.h"

namespace naval {

void BattleHud::RegisterComponents() {
    UIEff::RegisterType();
    ComponentRegistry::Instance().Register<UIEffManager>("UIEffManager");
    // The field names are the keys by which the two sliders are bound to the component.
    ComponentRegistry::Instance()
        .Register<MagicBar>("MagicBar")
        .Field("NormalSlider", &MagicBar::NormalSlider)
        .Field("NormalAnimSlider", &MagicBar::NormalAnimSlider);
    BuffItemView::RegisterType();
    DescTipView::RegisterType();
    ReadView::RegisterType();
    SkillItemView::RegisterType();
    JoyView::RegisterType();
    MoveJoyView::RegisterType();
    ReplaceSkillView::RegisterType();
    ReplaceAnimal::RegisterType();
    SkillLine::RegisterType();
    ArrowLine::RegisterType();
    NRightDownView::RegisterType();
}

void BattleHud::Register() {
    RegisterComponents();
    RegisterWindowPair<NRightDownView, NRightDownMediator>();
    // The lambda captures nothing, so it can run long after this call returns.
    for (const std::string& scene : AppScenes::BattleSceneNames())
        AppScenes::AddSceneContent(scene,
                                   [] { GameObject::Create("UIEffManager")->AddComponent<UIEffManager>(); });
}

}  // namespace naval
