/*
 * Passes what roles report about health, damage, gold, states and position to the widget each one
 * holds in the battle's TopUIManager. MakeTopUI is the call that creates the manager if need be;
 * the others look it up and do nothing when there is no manager or no widget for the role. The
 * last function registers the component types that the bar and number templates name.
 */
#include "ui/battle/bars/TopUIBinder.h"

#include <cstdint>
#include <string>

#include "battle/actions/units/Unit.h"
#include "battle/roles/WarRole.h"
#include "ui/battle/bars/BloodLookAtCamera.h"
#include "ui/battle/bars/HPLine.h"
#include "ui/battle/bars/HPLineItem.h"
#include "ui/battle/bars/HeathBar.h"
#include "ui/battle/bars/TopUI.h"
#include "ui/battle/bars/TopUIManager.h"
#include "ui/battle/bars/UnitInfo.h"
#include "ui/battle/bars/UnitStateUI.h"
#include "ui/battle/numbers/DamagePopup.h"
#include "ui/battle/numbers/NumItem.h"
#include "ui/battle/numbers/NumItemManager.h"

namespace naval {

namespace {

// Feeding never makes the manager: after the battle's Clear nothing is held.
TopUI* Held(const WarRole& role) {
    TopUIManager* widgets = TopUIManager::CurrentInstance();
    return widgets != nullptr ? widgets->Of(&role) : nullptr;
}

}  // namespace

// A widget made for another kind gives false as well, so a true answer means both held and of this
// kind.
bool TopUIBinder::HasTopUIFor(const WarRole& role, UnitMainType type) const {
    const TopUI* widget = Held(role);
    return widget != nullptr && widget->madeFor == type;
}

// Bind returns a widget the role already holds unchanged, even one of another kind, so changing
// kind takes a ReleaseTopUI first.
void TopUIBinder::MakeTopUI(WarRole& role, UnitMainType type) {
    TopUIManager::Instance().Bind(role, type);
}

void TopUIBinder::ReleaseTopUI(WarRole& role) {
    if (TopUIManager* widgets = TopUIManager::CurrentInstance()) widgets->Release(&role);
}

void TopUIBinder::TopUIView(WarRole& role, bool show) {
    if (TopUI* widget = Held(role)) widget->ViewState(show);
}

void TopUIBinder::TopUIPos(WarRole& role, Vector3 uiCamWorldPos) {
    if (TopUI* widget = Held(role)) widget->RefreshPos(uiCamWorldPos);
}

void TopUIBinder::RefreshHp(WarRole& role, float max, float current) {
    if (TopUI* widget = Held(role)) widget->RefreshHp(max, current);
}

void TopUIBinder::ShowHpNum(WarRole& role, int32_t value, bool crit, bool tip) {
    TopUI* widget = Held(role);
    if (widget == nullptr) return;
    // Shown before the number: a killing blow's cascade hides the widget, not the pop-up.
    const bool seen = widget->show();
    widget->ShowHpNum(value, crit, tip);
    // Damage arrives negative and pops up positive: -300 shows 300. INT32_MIN has no positive
    // counterpart in 32 bits and negating it would overflow, so it is shown as INT32_MAX.
    if (DamagePopups && value < 0 && seen)
        if (const Unit* unit = role.GetUnit())
            DamagePopup::Show(unit->UScenode(), value == INT32_MIN ? INT32_MAX : -value);
}

void TopUIBinder::ShowGold(WarRole& role, int32_t value) {
    if (TopUI* widget = Held(role)) widget->ShowGold(value);
}

void TopUIBinder::ShowState(WarRole& role, std::string_view name, int32_t durationMs) {
    if (TopUI* widget = Held(role)) widget->ShowState(std::string(name), durationMs);
}

void RegisterBattleBarTypes() {
    TopUI::RegisterType();
    UnitInfo::RegisterType();
    UnitStateUI::RegisterType();
    UnitStateUIItem::RegisterType();
    HeathBar::RegisterType();
    HpUIStyle::RegisterType();
    HPLine::RegisterType();
    HPLineItem::RegisterType();
    HPLineItemManager::RegisterType();
    BloodLookAtCamera::RegisterType();
    NumItem::RegisterType();
    DamagePopup::RegisterType();
    NumItemManager::RegisterType();
}

}  // namespace naval
