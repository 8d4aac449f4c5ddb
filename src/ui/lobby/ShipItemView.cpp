/*
 * Shows one ship and turns input on its toggle into two effects: holding it shows the shared
 * ShipInfoView, and switching it on stores the ship in MatchWaitingMediator. SetInfo must run
 * first, since it copies the table row that the handlers read and connects them to the toggle.
 */
#include "ui/lobby/ShipItemView.h"

#include "app/windows/UIButtonTrigger.h"
#include "foundation/CommonFunc.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "ui/lobby/MatchWaitingMediator.h"
#include "ui/lobby/ShipInfoView.h"

namespace naval {

void ShipItemView::OnDestroy() {
    // The listener captures this, so it is taken off before the item goes.
    if (Toggle_ != nullptr) Toggle_->onValueChanged.RemoveListener(changed_);
    Component::OnDestroy();
}

void ShipItemView::SetInfo(int unitId) {
    const UnitBase* row = UnitBaseManager::Instance().GetItem(unitId);
    // An unknown unit leaves the item blank and unconnected, and Id() stays 0.
    if (row == nullptr) return;
    _info = *row;
    if (Name != nullptr) Name->SetText(row->Name);
    if (Icon != nullptr) Icon->SetSprite(CommonFunc::LoadSprite("TouXiang", row->Icon));
    if (Toggle_ == nullptr) return;
    UIButtonTrigger* relay = UIButtonTrigger::Get(Toggle_->gameObject());
    relay->onDown = [this](GameObject*) { OnDown(); };
    relay->onUp = [this](GameObject*) { OnUp(); };
    // changed_ has room for one listener id; CreatShipItem calls SetInfo once for an item.
    changed_ = Toggle_->onValueChanged.AddListener([this](bool) { OnChange(); });
}

void ShipItemView::OnDown() {
    ShipInfoView* panel = ShipInfoView::Instance();
    if (panel != nullptr && _info && InfoPoint != nullptr) panel->SetInfo(_info->ID, InfoPoint->transform());
}

void ShipItemView::OnUp() {
    if (ShipInfoView* panel = ShipInfoView::Instance()) panel->Hide();
}

void ShipItemView::OnChange() {
    // The event also comes when the toggle goes off, as when another ship is picked; that must not
    // overwrite the new choice.
    if (Toggle_ != nullptr && Toggle_->isOn() && _info) MatchWaitingMediator::SetInitShip(_info->ID);
}

void ShipItemView::SetSelect() {
    if (Toggle_ == nullptr) return;
    Toggle_->Select();
    Toggle_->SetIsOn(true);
}

void ShipItemView::RegisterType() {
    ComponentRegistry::Instance()
        .Register<ShipItemView>("ShipItemView")
        .Field("Toggle", &ShipItemView::Toggle_)
        .Field("Icon", &ShipItemView::Icon)
        .Field("Name", &ShipItemView::Name)
        .Field("InfoPoint", &ShipItemView::InfoPoint);
}

}  // namespace naval
