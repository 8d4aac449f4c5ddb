/*
 * Passes updates for one unit's bar on to whichever parts are bound and skips the rest. Each fixed
 * step that is seen lets the health bar decide whether to hide, except for heroes and buildings.
 * Destruction takes the widget out of the manager's pools.
 */
#include "ui/battle/bars/UnitInfo.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/battle/bars/HeathBar.h"
#include "ui/battle/bars/UnitInfoUIManager.h"

namespace naval {

void UnitInfo::ViewState(bool show) {
    if (Element != nullptr) Element->SetActive(show);
}

void UnitInfo::SetType(UnitCamp camp, UnitMainType mainType, bool isProtagonist) {
    if (HpBar != nullptr) HpBar->SetStyle(camp, mainType, isProtagonist);
}

void UnitInfo::RefreshHp(float fraction) {
    if (HpBar != nullptr) HpBar->ShowProgress(fraction);
}

void UnitInfo::RefreshHpLine(float maxHp) {
    if (HpBar != nullptr) HpBar->RefreshHpLine(maxHp);
}

void UnitInfo::SetNickName(const std::string& name) {
    if (NickName != nullptr) NickName->SetText(name);
}

void UnitInfo::SetLv(int level) {
    if (Level != nullptr) Level->SetText(std::to_string(level));
}

void UnitInfo::SetExp(float fill) {
    if (Exp != nullptr) Exp->SetFillAmount(fill);
}

void UnitInfo::CheckHideHp() {
    // Type is written by UnitInfoUIManager::GetItem at hand-out, not by SetType. Kinds other than
    // these two, None included, go on to the hide check.
    if (Type == UnitMainType::Hero || Type == UnitMainType::Architecture) return;
    if (HpBar != nullptr) HpBar->CheckHide();
}

void UnitInfo::FixedUpdate() {
    if (Engine::FramesUnseen()) {
        QuietInFixedStepsWhileUnseen();
        return;
    }
    CheckHideHp();
}

void UnitInfo::OnDestroy() {
    // Instance would build a new manager during teardown just to forget a bar; CurrentInstance
    // gives null once Clear has dropped it.
    if (UnitInfoUIManager* manager = UnitInfoUIManager::CurrentInstance()) manager->Forget(this);
}

void UnitInfo::RegisterType() {
    ComponentRegistry::Instance()
        .Register<UnitInfo>("UnitInfo")
        .Field("Element", &UnitInfo::Element)
        .Field("HpBar", &UnitInfo::HpBar)
        .Field("MpBar", &UnitInfo::MpBar)
        .Field("Exp", &UnitInfo::Exp)
        .Field("Level", &UnitInfo::Level)
        .Field("NickName", &UnitInfo::NickName);
}

}  // namespace naval
