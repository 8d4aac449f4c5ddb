/*
 * Binds the result window's template fields and sets its starting state. BattleFinishMediator
 * calls Init before showing anything, then turns single parts on.
 */
#include "ui/battle/result/BattleFinishView.h"

#include "app/windows/WindowRegistration.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace naval {

void BattleFinishView::RegisterType() {
    // The strings are the keys the template's references are matched by, so renaming a member must
    // leave them alone.
    RegisterWindowView<BattleFinishView>()
        .Field("Victory", &BattleFinishView::Victory)
        .Field("Defeat", &BattleFinishView::Defeat)
        .Field("MaskObj", &BattleFinishView::MaskObj)
        .Field("MaskBtn", &BattleFinishView::MaskBtn)
        .Field("MaskTip", &BattleFinishView::MaskTip)
        .Field("RewardObj", &BattleFinishView::RewardObj)
        .Field("Gold", &BattleFinishView::Gold)
        .Field("Exp", &BattleFinishView::Exp);
}

void BattleFinishView::Init() {
    if (Victory != nullptr) Victory->SetActive(false);
    if (Defeat != nullptr) Defeat->SetActive(false);
    if (RewardObj != nullptr) RewardObj->SetActive(false);
    if (MaskTip != nullptr) MaskTip->SetText("");
    // Stays off until the mediator's ShowTouchTip, which keeps an early touch from leaving the
    // battle.
    if (MaskBtn != nullptr) MaskBtn->SetInteractable(false);
}

}  // namespace naval
